#pragma once

#include <cstdint>
#include <vector>

namespace ui {

// A 32-bit picture in memory: 0x00RRGGBB pixels, row-major, top row first.
class TBitmap32 {
public:
    TBitmap32() = default;
    TBitmap32(int width, int height, uint32_t fill = 0xFFFFFF);

    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    // Makes the picture width x height in one colour, keeping the memory it already has: a
    // preview redrawn at every keystroke must not give its pixels back and fault them in again.
    void Reset(int width, int height, uint32_t fill);
    // Makes the picture empty, keeping its memory for the next Reset.
    void Release();
};

} // namespace ui
