// "Save and play game": store every setting, check the Direct3D 9 runtime, start the game.

#include "corelib/VelmoraDLL_Import.h"
#include "launcher/VelmoraLauncherMain.h"
#include "platform/ExecutablePath.h"
#include "platform/PlatformServices.h"
#include "ui/Application.h"
#include "ui/Exceptions.h"
#include "ui/IntegerText.h"

#include <vector>

using corelib::Core;

const wchar_t* const cGameExecutable = L"Velmora.exe";
const wchar_t* const cDownloadPage = L"https://github.com/velmora-games/velmora/releases/latest";

namespace {

const wchar_t* const cRuntimeFiles[] = {L"d3d9.dll", L"d3dx9_35.dll"};

const wchar_t* const cRuntimePrompt =
    L"You need to install DirectX 9.0c in order to play this game. Download DirectX 9.0c now?";

// Splits at every occurrence of the separator, keeping empty parts ("1x" gives "1" and "").
std::vector<std::wstring> SplitAll(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::wstring::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

void WriteGameInt(const char* key, int32_t value) {
    Core().INI_WriteInt("Game", key, value, 0);
}

void WriteGameBool(const char* key, bool value) {
    Core().INI_WriteBool("Game", key, BoolToInt(value), 0);
}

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
    // The resolution is written only as a whole: a list entry that is not three integers
    // joined by "x" leaves all three stored keys as they were.
    std::vector<std::wstring> parts = SplitAll(ComboBox1.Text(), L'x');
    int32_t width = 0, height = 0, bits = 0;
    if (parts.size() == 3 && ui::TryStrToInt(parts[0], width) &&
        ui::TryStrToInt(parts[1], height) && ui::TryStrToInt(parts[2], bits)) {
        WriteGameInt("screenResW", width);
        WriteGameInt("screenResH", height);
        WriteGameInt("screenResB", bits);
    }
    WriteGameBool("fullscreen", fullscreen.Checked());
    WriteGameBool("screenVSync", VSync.Checked());
    WriteGameInt("cMaxEnemies", seEnemies.Value());
    WriteGameInt("cMaxTrees", seTrees.Value());
    WriteGameInt("cMapSizeX", seMapSizeX.Value());
    WriteGameInt("cMapSizeZ", seMapSizeZ.Value());
    WriteGameInt("cTreeRadius", static_cast<int32_t>(treeradius));
    WriteGameBool("invertMouse", InvertMouse.Checked());
    WriteGameInt("clockSecondsAdvance", TimeAdvance.Value());
    WriteGameInt("maxHitsTillDeath", HitsUntilDeath.Value());
    // Flag 1: the seed is game state the game itself rewrites, written on every press.
    Core().INI_WriteInt("MapGen32", "seed_value", seed_value, 1);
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
            throw std::runtime_error(corelib::ToCoreText(cGameExecutable) + " is missing.");
        platform::Services().ShellOpen(game);
        return;
    }
    ui::TModalResult answer =
        ui::Application().MessagePrompt(cRuntimePrompt, ui::TMsgDlgType::Information,
                                        ui::mbYes | ui::mbNo | ui::mbCancel, ui::TModalResult::Yes);
    if (answer == ui::TModalResult::Yes)
        platform::Services().ShellOpen(cDownloadPage);
    throw ui::EAbort();
}
