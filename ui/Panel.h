#pragma once

#include "ui/Control.h"

namespace ui {

// A container: its children are placed and anchored relative to its client area.
class TPanel : public TControl {
public:
    using TControl::TControl;
    static constexpr const char* cKind = "panel";
    const char* Kind() const override { return cKind; }
    bool HoldsControls() const override { return true; }
};

} // namespace ui
