#include "launcher/VelmoraLauncherMain.h"

#include "corelib/VelmoraDLL_Import.h"
#include "launcher/DisplayModeList.h"
#include "launcher/SettingsTransfer.h"
#include "mapgen/MainWindowLink.h"
#include "mapgen/VelmoraLauncherMapGen.h"
#include "platform/DisplayAdapter.h"
#include "platform/ExecutablePath.h"
#include "platform/PlatformServices.h"
#include "translation/Translation.h"
#include "ui/PadInput.h"
#include "ui/TryFinally.h"

#include <array>

using corelib::Core;

namespace {

// A text setting: the store fills a 256-byte buffer in the system code page.
std::wstring ReadText(const char* section, const char* key) {
    std::array<char, 256> buffer{};
    Core().INI_ReadString(section, key, "", buffer.data(), static_cast<int32_t>(buffer.size()));
    buffer.back() = '\0'; // a library that fills the whole buffer must not make us read past it
    return corelib::FromCoreText(buffer.data());
}

} // namespace

TMainForm::TMainForm(platform::TDisplayAdapter* adapter) : displayAdapter(adapter) {
    ApplyLayout("MainForm");
    Image1.LoadArtwork("MAINARTWORK");
    OnCreate = [this] { FormCreate(); };
    OnDestroy = [this] { FormDestroy(); };
    Button1.OnClick = [this] { Button1Click(); };
    SaveAndPlayBtn.OnClick = [this] { SaveAndPlayBtnClick(); };
    MapPreviewBtn.OnClick = [this] { MapPreviewBtnClick(); };
}

void TMainForm::FormCreate() {
    // The game executable is looked up relative to the launcher's own folder; if this fails the
    // launcher still opens, and the save checks the game by its full path anyway.
    platform::Services().ChangeCurrentDirectory(
        platform::WidePath(platform::OwnExecutableFolder()));

    ComboBox1.Clear();
    std::vector<std::wstring> modes;
    if (displayAdapter)
        ListDisplayModes(modes, *displayAdapter);
    else
        ListDisplayModes(modes);
    if (modes.empty())
        modes.assign(cFallbackDisplayModes.begin(), cFallbackDisplayModes.end());
    ComboBox1.AddItems(modes);

    Core().COR_Initialize(corelib::cModeStored);
    LoadSettings();
    seed_value = Core().MAP_RandomSeed();
}

void TMainForm::LoadSettings() {
    std::wstring title = ReadText("Product", "Title");
    std::wstring author = ReadText("Product", "Author");
    std::wstring version = ReadText("Product", "Version");
    // Translators: Main window title: game title, author, version. May be reordered with %1$s %2$s
    // %3$s; keep exactly three placeholders.
    SetCaption(translation::WideFormat("%s by %s, Version %s", {title, author, version}));

    ReadSettings(*this);
}

void TMainForm::Button1Click() {
    // The store's defaults are read in mode 1; whatever fails on the way, the library ends up
    // back in mode 3. Nothing is written: the values reach the store on the next save.
    Core().COR_Uninitialize();
    ui::TryFinally(
        [this] {
            Core().COR_Initialize(corelib::cModeDefaults);
            ui::TryFinally([this] { LoadSettings(); }, [] { Core().COR_Uninitialize(); });
        },
        [] { Core().COR_Initialize(corelib::cModeStored); });
}

void TMainForm::FormDestroy() {
    Core().COR_Uninitialize();
}

void TMainForm::MapPreviewBtnClick() {
    MapGenForm->ShowModal();
}

mapgen::TMainWindowLink TMainForm::PreviewLink() {
    return mapgen::TMainWindowLink{seTrees, seMapSizeX, seMapSizeZ, treeradius, seed_value, *this};
}

bool TMainForm::PadCommand(ui::TPadButton button) {
    if (button != ui::TPadButton::Menu)
        return false;
    SaveAndPlayBtn.Click();
    return true;
}

ui::TPadHint TMainForm::PadHint() const {
    const ui::TBounds mouse = InvertMouse.PhysicalBounds();
    const ui::TBounds play = SaveAndPlayBtn.PhysicalBounds();
    const int top = mouse.Top + mouse.Height + Scale(1);
    return {{// Translators: Controller hint: A presses the focused button, toggles a check box or
             // opens a list. Keep "A". Keep short.
             translation::WideText("A: Select"),
             // Translators: Controller hint: the shoulder buttons step the focused number field
             // down/up or choose the previous/next screen resolution. Keep "LB/RB". Keep short.
             translation::WideText("LB/RB: Change value"),
             // Translators: Controller hint: the Menu button (≡, Start) does what the "Save and
             // play game" button does. Translate "Menu" as players call the Xbox Menu button;
             // after it use exactly the translation of "Save and play game".
             translation::WideText("Menu: Save and play game")},
            {mouse.Left, top, ClientWidth() - mouse.Left - Scale(8), play.Top - Scale(1) - top}};
}
