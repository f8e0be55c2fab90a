#pragma once

#include "corelib/VelmoraDLL_Import.h"
#include "mapgen/MainWindowLink.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/SpinEdit.h"

#include <cstdint>
#include <vector>

namespace mapgen {

// The map preview window: a miniature of the map the core library generates for a seed, fitted
// to the screen, where the player tries seeds and keeps one for the main window.
class TMapGenForm : public ui::TForm {
public:
    explicit TMapGenForm(const TMainWindowLink& mainWindow);

    ui::TImage MapImage{this, "MapImage"};
    ui::TPanel ControlPanel{this, "ControlPanel"};
    // In the panel: the layout's parent= puts them there, with their places inside it.
    ui::TLabel SeedLabel{this, "SeedLabel"};
    ui::TCheckBox ShowPathCheckbox{this, "ShowPathCheckbox"};
    ui::TButton RegenerateBtn{this, "RegenerateBtn"};
    ui::TSpinEdit SeedSpinEdit{this, "SeedSpinEdit"};
    ui::TButton SaveBtn{this, "SaveBtn"};

    // Tree positions and path waypoints of the last generation, in map units.
    std::vector<coreapi::TDWordPoint> mbTrees;
    std::vector<coreapi::TDWordPoint> mbWayPoints;
    // Map units per preview pixel; read from the store at every showing, raised to fit.
    int32_t miniatureFactor = 20;

    void FormShow();
    void SeedSpinEditChange();
    void RegenerateBtnClick();
    void ShowPathCheckboxClick();
    void SaveBtnClick();

    // On a controller B closes the preview as its close box does, Y is "New map", and LB/RB
    // step the seed wherever the focus is; the hint covers the map's bottom rows.
    bool PadCommand(ui::TPadButton button) override;
    ui::TPadHint PadHint() const override;

    void FitToScreen();
    void RegenerateMap(int32_t seed);
    void DrawMap();
    void DrawCircle(int32_t x, int32_t y, int32_t radius, ui::TColor colour);

private:
    int32_t Factor() const;
    int PanelHeight() const;
    int PanelContentWidth() const;
    void RequestClientSize(int32_t mapX, int32_t mapZ, int32_t factor);
    bool ClientFitsScreen() const;

    TMainWindowLink link;
};

} // namespace mapgen
