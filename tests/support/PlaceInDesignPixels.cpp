#include "tests/support/PlaceInDesignPixels.h"

#include "ui/Dpi.h"
#include "ui/Form.h"

ui::TBounds PlaceInDesignPixels(const ui::TControl& control) {
    const int dpi = control.Form() ? control.Form()->Dpi() : ui::cDesignDpi;
    const ui::TBounds& physical = control.PhysicalBounds();
    if (dpi == ui::cDesignDpi)
        return physical;
    auto unscale = [dpi](int v) { return ui::ScaleForDpi(v, ui::cDesignDpi, dpi); };
    return {unscale(physical.Left), unscale(physical.Top), unscale(physical.Width),
            unscale(physical.Height)};
}
