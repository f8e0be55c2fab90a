#include "ui/Canvas.h"

#include "ui/Bitmap32.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ui {

namespace {

// Shapes of up to this width and height are traced exactly like GDI; bigger ones (which the
// bitmap can only show a part of) are computed per visible row.
constexpr int64_t TracedLimit = 1 << 16;

// Fills pixels first..last (inclusive) of one row, clipped to the row.
inline void FillSpan(uint32_t* row, int width, int64_t first, int64_t last, uint32_t color) {
    if (first < 0)
        first = 0;
    if (last >= width)
        last = width - 1;
    if (first <= last)
        std::fill(row + first, row + last + 1, color);
}

// Orders a box given by two corners so that left <= right and top <= bottom, as GDI does.
struct TBox {
    int64_t Left, Top, Right, Bottom;
    TBox(int l, int t, int r, int b)
        : Left(std::min(l, r)), Top(std::min(t, b)), Right(std::max(l, r)), Bottom(std::max(t, b)) {
    }
};

} // namespace

TCanvas::TCanvas(TBitmap32& bitmap, std::function<void()> changed)
    : bitmap_(&bitmap), changed_(std::move(changed)) {}

void TCanvas::Changed() {
    if (changed_)
        changed_();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    TBox box(left, top, right, bottom);
    TBitmap32& bmp = *bitmap_;
    if (box.Left == box.Right || box.Top == box.Bottom)
        return;
    // The outline runs on the outermost pixels, the interior is what it encloses.
    const int64_t l = box.Left, r = box.Right - 1, t = box.Top, b = box.Bottom - 1;
    int64_t y0 = std::max<int64_t>(t, 0);
    int64_t y1 = std::min<int64_t>(b, bmp.Height - 1);
    for (int64_t y = y0; y <= y1; ++y) {
        uint32_t* row = bmp.Pixels.data() + y * bmp.Width;
        if (y == t || y == b) {
            FillSpan(row, bmp.Width, l, r, pen_);
        } else {
            FillSpan(row, bmp.Width, l, l, pen_);
            FillSpan(row, bmp.Width, l + 1, r - 1, brush_);
            FillSpan(row, bmp.Width, r, r, pen_);
        }
    }
    Changed();
}

// For each row y of a width x height box, shape[2y] is the offset of the row's leftmost pixel
// and shape[2y+1] the offset of the last outline pixel of the left side; the right side mirrors
// it. The outline is GDI's: the midpoint ellipse through the centres of the box's outer pixels
// (Alois Zingl's formulation), traced over one quadrant.
const std::vector<int>& TCanvas::EllipseShape(int64_t width, int64_t height) {
    if (width == shapeWidth_ && height == shapeHeight_)
        return shape_;
    shape_.assign(size_t(2 * height), 0);
    for (int64_t y = 0; y < height; ++y) {
        shape_[2 * y] = int(width);
        shape_[2 * y + 1] = -1;
    }
    const int64_t a = width - 1, b = height - 1;
    const int64_t asq = 8 * a * a, bsq = 8 * b * b;
    int64_t dx = 4 * b * b * (1 - a);
    int64_t dy = 4 * a * a * (1 + (b % 2));
    int64_t err = dx + dy + a * a * (b % 2);
    int64_t x = a, y = height / 2;
    auto mark = [&](int64_t row, int64_t offset) {
        int& lo = shape_[2 * row];
        int& inner = shape_[2 * row + 1];
        lo = std::min(lo, int(offset));
        inner = std::max(inner, int(offset));
    };
    while (x >= width / 2) {
        // (x, y) lies in the lower right quadrant; the left side of its row is at a - x.
        mark(y, a - x);
        mark(b - y, a - x);
        int64_t e2 = 2 * err;
        if (e2 >= dx) {
            --x;
            dx += bsq;
            err += dx;
        }
        if (e2 <= dy) {
            ++y;
            dy += asq;
            err += dy;
        }
    }
    shapeWidth_ = width;
    shapeHeight_ = height;
    return shape_;
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    TBox box(left, top, right, bottom);
    const int64_t width = box.Right - box.Left, height = box.Bottom - box.Top;
    if (width == 0 || height == 0)
        return;
    // GDI draws boxes this thin as rectangles.
    if (width <= 2 || height <= 2) {
        Rectangle(left, top, right, bottom);
        return;
    }
    TBitmap32& bmp = *bitmap_;
    const int64_t y0 = std::max<int64_t>(box.Top, 0);
    const int64_t y1 = std::min<int64_t>(box.Bottom, bmp.Height);
    if (y0 >= y1 || box.Left >= bmp.Width || box.Right <= 0) {
        Changed();
        return;
    }

    auto drawRow = [&](int64_t y, int64_t lo, int64_t inner) {
        uint32_t* row = bmp.Pixels.data() + y * bmp.Width;
        const int64_t x0 = box.Left + lo, x1 = box.Right - 1 - lo;
        const int64_t innerLeft = box.Left + inner, innerRight = box.Right - 1 - inner;
        if (pen_ == brush_ || innerLeft + 1 >= innerRight) {
            FillSpan(row, bmp.Width, x0, x1, innerLeft + 1 >= innerRight ? pen_ : brush_);
            return;
        }
        FillSpan(row, bmp.Width, x0, innerLeft, pen_);
        FillSpan(row, bmp.Width, innerLeft + 1, innerRight - 1, brush_);
        FillSpan(row, bmp.Width, innerRight, x1, pen_);
    };

    if (width <= TracedLimit && height <= TracedLimit) {
        const std::vector<int>& shape = EllipseShape(width, height);
        if (pen_ == brush_) {
            // One colour: each row is one span (the preview's discs, thousands per drawing).
            uint32_t* pixels = bmp.Pixels.data();
            for (int64_t y = y0; y < y1; ++y) {
                const int64_t lo = shape[size_t(2 * (y - box.Top))];
                int64_t x0 = std::max<int64_t>(box.Left + lo, 0);
                int64_t x1 = std::min<int64_t>(box.Right - lo, bmp.Width);
                uint32_t* row = pixels + y * bmp.Width;
                for (int64_t x = x0; x < x1; ++x)
                    row[x] = pen_;
            }
            Changed();
            return;
        }
        for (int64_t y = y0; y < y1; ++y) {
            const int64_t r = y - box.Top;
            drawRow(y, shape[2 * r], shape[2 * r + 1]);
        }
    } else {
        // Only a part of such a shape is visible: the same ellipse through the outer pixels'
        // centres, evaluated per row, with the outline reaching to where the neighbouring
        // rows begin.
        const double rx = double(width - 1) / 2, ry = double(height - 1) / 2;
        auto rowLeft = [&](int64_t r) -> int64_t {
            if (r < 0 || r >= height)
                return width; // outside: the neighbouring row is all outline
            // A row reaches as far out as the curve does at its edge nearer the centre.
            double d = std::max(0.0, std::abs(double(r) - ry) - 0.5) / ry;
            double half = rx * std::sqrt(std::max(0.0, 1 - d * d));
            return std::clamp<int64_t>(int64_t(std::llround(rx - half)), 0, (width - 1) / 2);
        };
        for (int64_t y = y0; y < y1; ++y) {
            const int64_t r = y - box.Top;
            int64_t lo = rowLeft(r);
            int64_t inner = std::max(lo, std::max(rowLeft(r - 1), rowLeft(r + 1)) - 1);
            drawRow(y, lo, inner);
        }
    }
    Changed();
}

} // namespace ui
