#pragma once

// A stand-in for the main window where the map preview is tested or measured alone: the three
// spin fields and two fields the preview reads, and the link it is created with.

#include "mapgen/MainWindowLink.h"
#include "ui/Form.h"
#include "ui/SpinEdit.h"

#include <cstdint>

class TPreviewHostForm : public ui::TForm {
public:
    ui::TSpinEdit seTrees{this, "seTrees"};
    ui::TSpinEdit seMapSizeX{this, "seMapSizeX"};
    ui::TSpinEdit seMapSizeZ{this, "seMapSizeZ"};
    uint32_t treeradius = 100;
    int32_t seed_value = 777;

    mapgen::TMainWindowLink Link() {
        return {seTrees, seMapSizeX, seMapSizeZ, treeradius, seed_value, *this};
    }
};
