#pragma once

#include "ui/Color.h"

#include <functional>
#include <vector>

namespace ui {

class TBitmap32;

// Draws filled shapes into a TBitmap32 with GDI's conventions: a bounding box excludes its right
// and bottom edge, the outline is one pixel in the pen colour, the interior in the brush colour.
// Every shape is clipped to the bitmap; any coordinates are safe.
class TCanvas {
public:
    // changed runs after each drawing operation (the picture's owner repaints).
    explicit TCanvas(TBitmap32& bitmap, std::function<void()> changed = {});
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    void SetBrushColor(TColor color) { brush_ = color; }
    void SetPenColor(TColor color) { pen_ = color; }

    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);

private:
    const std::vector<int>& EllipseShape(int64_t width, int64_t height);
    void Changed();

    TBitmap32* bitmap_;
    std::function<void()> changed_;
    TColor brush_ = clWhite;
    TColor pen_ = clBlack;
    // Left offset of each row of the last ellipse shape drawn: the preview draws many circles of
    // one size, so the shape is computed once.
    std::vector<int> shape_;
    int64_t shapeWidth_ = -1;
    int64_t shapeHeight_ = -1;
};

} // namespace ui
