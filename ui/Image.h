#pragma once

#include "ui/Bitmap32.h"
#include "ui/Canvas.h"
#include "ui/Control.h"

#include <string_view>

namespace ui {

// A picture control: shows a TBitmap32, either drawn by code through Canvas() (1:1 physical
// pixels) or loaded artwork (scaled with the DPI).
class TImage : public TControl {
public:
    TImage(TControl* parent, std::string name);
    static constexpr const char* cKind = "image";
    const char* Kind() const override { return cKind; }

    // Empties the picture.
    void Clear();
    // The canvas of the picture; when the picture is empty, first makes it a white bitmap of
    // the control's current physical size.
    TCanvas& Canvas();
    const TBitmap32& Picture() const { return picture_; }

    // Sizes the control to the picture. Inline: the layout's reader is its one caller in the
    // program and takes its body, so no separate copy ships.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) {
        autoSize_ = on;
        PictureChanged();
    }
    // Native: the program's BITMAP resource of that name, drawn scaled with the DPI.
    // Headless: nothing, the layout size stays.
    void LoadArtwork(std::string_view resourceName);
    bool ScaledWithDpi() const { return scaled_; }

    // autosize.
    TLayoutChange ReadLayoutKey(std::string_view key, const TLayoutValue& value) const override;

private:
    void PictureChanged();

    TBitmap32 picture_;
    TCanvas canvas_;
    bool scaled_ = false;
    bool autoSize_ = false;
};

} // namespace ui
