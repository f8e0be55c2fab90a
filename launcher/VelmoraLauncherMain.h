#pragma once

#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/SpinEdit.h"

#include <cstdint>
#include <string>

namespace platform {
class TDisplayAdapter;
}
namespace mapgen {
class TMapGenForm;
struct TMainWindowLink;
} // namespace mapgen

// The launcher's main window: its controls hold the game's settings between reading them from
// the store and writing them back on "Save and play game".
class TMainForm : public ui::TForm {
public:
    // The adapter whose modes fill the resolution list; null means the system's.
    explicit TMainForm(platform::TDisplayAdapter* adapter = nullptr);

    ui::TImage Image1{this, "Image1"};
    ui::TLabel Label1{this, "Label1"};
    ui::TComboBox ComboBox1{this, "ComboBox1"};
    ui::TCheckBox VSync{this, "VSync"};
    ui::TCheckBox fullscreen{this, "fullscreen"};
    ui::TLabel Label2{this, "Label2"};
    ui::TSpinEdit seEnemies{this, "seEnemies"};
    ui::TLabel Label6{this, "Label6"};
    ui::TSpinEdit TimeAdvance{this, "TimeAdvance"};
    ui::TLabel Label7{this, "Label7"};
    ui::TSpinEdit HitsUntilDeath{this, "HitsUntilDeath"};
    ui::TLabel Label4{this, "Label4"};
    ui::TSpinEdit seMapSizeX{this, "seMapSizeX"};
    ui::TLabel Label5{this, "Label5"};
    ui::TSpinEdit seMapSizeZ{this, "seMapSizeZ"};
    ui::TLabel Label3{this, "Label3"};
    ui::TSpinEdit seTrees{this, "seTrees"};
    ui::TButton MapPreviewBtn{this, "MapPreviewBtn"};
    ui::TCheckBox InvertMouse{this, "InvertMouse"};
    ui::TButton SaveAndPlayBtn{this, "SaveAndPlayBtn"};
    ui::TButton Button1{this, "Button1"};

    // Seed of the map that "Save and play game" stores: drawn at every start, changed only by
    // the preview's "Save".
    int32_t seed_value = 0;
    // Tree radius in map units: read from the store, written back unchanged.
    uint32_t treeradius = 0;

    // The preview window, shown modally by "Map Preview"; set by the program entry.
    mapgen::TMapGenForm* MapGenForm = nullptr;

    void FormCreate();
    void LoadSettings();
    void Button1Click();
    void FormDestroy();
    void SaveSettings();
    void SaveAndPlayBtnClick();
    void MapPreviewBtnClick();

    // What the preview window reads from (and writes the seed to).
    mapgen::TMainWindowLink PreviewLink();

    // Menu on a controller is "Save and play game"; the hint sits in the free band between the
    // last row of settings and the two large buttons, so that no control moves.
    bool PadCommand(ui::TPadButton button) override;
    ui::TPadHint PadHint() const override;

private:
    platform::TDisplayAdapter* displayAdapter;
};

// The Windows system directory as this process sees it.
std::wstring SystemDirectoryPath();

// 1 for true, 0 for false: how the store takes a ticked box.
int32_t BoolToInt(bool value);

// The game executable, in the launcher's own folder.
extern const wchar_t* const cGameExecutable;

// Where a player downloads the Direct3D 9 runtime with the game's releases.
extern const wchar_t* const cDownloadPage;
