#pragma once

#include "ui/Form.h"
#include "ui/SpinEdit.h"

#include <cstdint>

namespace mapgen {

// What the preview window reads from the main window at the moment of use, and the one value it
// writes back (the seed, on "Save"); keeps mapgen/ free of the main window's type.
struct TMainWindowLink {
    ui::TSpinEdit& seTrees;
    ui::TSpinEdit& seMapSizeX;
    ui::TSpinEdit& seMapSizeZ;
    uint32_t& treeradius;
    int32_t& seed_value;
    ui::TForm& mainForm; // the window the preview is centred over
};

} // namespace mapgen
