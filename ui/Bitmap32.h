#pragma once

#include <cstdint>
#include <filesystem>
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
    // Throws ERangeError outside the picture.
    uint32_t Pixel(int x, int y) const;
    // Writes a 24-bit BMP file; false when the file cannot be written.
    bool SaveBmp(const std::filesystem::path::string_type& file) const;
};

} // namespace ui
