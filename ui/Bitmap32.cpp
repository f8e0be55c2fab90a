#include "ui/Bitmap32.h"

#include "ui/Exceptions.h"

namespace ui {

TBitmap32::TBitmap32(int width, int height, uint32_t fill) {
    Reset(width, height, fill);
}

void TBitmap32::Reset(int width, int height, uint32_t fill) {
    if (width < 0 || height < 0)
        throw ERangeError();
    Pixels.assign(size_t(width) * size_t(height), fill);
    Width = width;
    Height = height;
}

void TBitmap32::Release() {
    Pixels.clear();
    Width = Height = 0;
}

} // namespace ui
