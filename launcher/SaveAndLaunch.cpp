// "Save and play game": store every setting, check the Direct3D 9 runtime, start the game.

#include "corelib/VelmoraDLL_Import.h"
#include "launcher/SettingsTransfer.h"
#include "launcher/VelmoraLauncherMain.h"
#include "platform/ExecutablePath.h"
#include "platform/PlatformServices.h"
#include "platform/Utf8.h"
#include "translation/Translation.h"
#include "ui/Application.h"
#include "ui/Exceptions.h"

using corelib::Core;

const wchar_t* const cGameExecutable = L"Velmora.exe";
const wchar_t* const cDownloadPage = L"https://github.com/velmora-games/velmora/releases/latest";

namespace {

const wchar_t* const cRuntimeFiles[] = {L"d3d9.dll", L"d3dx9_35.dll"};

bool RuntimeInstalled() {
    std::wstring prefix = SystemDirectoryPath();
    if (prefix.empty() || (prefix.back() != L'\\' && prefix.back() != L'/'))
        prefix += L'\\';
    // The second file is looked at only when the first exists.
    for (const wchar_t* file : cRuntimeFiles)
        if (!platform::Services().FileExists(prefix + file))
            return false;
    return true;
}

} // namespace

std::wstring SystemDirectoryPath() {
    return platform::Services().SystemDirectoryPath();
}

int32_t BoolToInt(bool value) {
    return value ? 1 : 0;
}

void TMainForm::SaveSettings() {
    WriteSettings(*this);
}

void TMainForm::SaveAndPlayBtnClick() {
    // Settings are stored before any check, so they are kept also when the game cannot start.
    SaveSettings();
    if (RuntimeInstalled()) {
        // The game is started by its full path in the launcher's own folder, never through a
        // search, so no other program named like it can be started in its place.
        const std::wstring_view name = cGameExecutable; // ASCII
        std::wstring game = platform::WidePath(platform::JoinPath(
            platform::OwnExecutableFolder(), platform::TPathText(name.begin(), name.end())));
        if (!platform::Services().FileExists(game))
            // Translators: Message: %s is the game executable file name "Velmora.exe".
            throw std::runtime_error(
                translation::Format("%s is missing.", {platform::ToUtf8(cGameExecutable)}));
        platform::Services().ShellOpen(game);
        return;
    }
    // Translators: Message box with Yes/No/Cancel buttons.
    ui::TModalResult answer = ui::Application().MessagePrompt(
        translation::WideText("You need to install DirectX 9.0c in order to play this game. "
                              "Download DirectX 9.0c now?"),
        ui::TMsgDlgType::Information, ui::mbYes | ui::mbNo | ui::mbCancel, ui::TModalResult::Yes);
    if (answer == ui::TModalResult::Yes)
        platform::Services().ShellOpen(cDownloadPage);
    throw ui::EAbort();
}
