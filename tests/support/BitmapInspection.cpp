/*
 * Reads single pixels and writes whole pictures as BMP files, both from a row-by-row array of
 * 32-bit pixels whose first row is the top one. The file is built completely in memory from
 * little-endian fields and written in one go.
 */
#include "tests/support/BitmapInspection.h"

#include "ui/Exceptions.h"

#include <fstream>
#include <vector>

uint32_t Pixel(const ui::TBitmap32& picture, int x, int y) {
    // Checked before the casts to size_t, which would turn a negative coordinate into a huge
    // index.
    if (x < 0 || y < 0 || x >= picture.Width || y >= picture.Height)
        throw ui::ERangeError();
    return picture.Pixels[size_t(y) * size_t(picture.Width) + size_t(x)];
}

namespace {

void Put16(std::vector<char>& out, uint32_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

// Low half first: 0x12345678 becomes the bytes 78 56 34 12.
void Put32(std::vector<char>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

bool SaveBmp(const ui::TBitmap32& picture, const std::filesystem::path& file) {
    // 24 bits per pixel, rows bottom-up and padded to 4 bytes: what every viewer reads.
    const uint32_t stride = (uint32_t(picture.Width) * 3 + 3) & ~3u;
    // The stride rounds up to a multiple of 4: a width of 5 needs 15 bytes and takes 16.
    const uint32_t imageSize = stride * uint32_t(picture.Height);
    std::vector<char> out;
    // 54 is the 14-byte file header plus the 40-byte info header.
    out.reserve(54 + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + imageSize);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, uint32_t(picture.Width));
    Put32(out, uint32_t(picture.Height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, imageSize);
    Put32(out, 2835); // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = picture.Height - 1; y >= 0; --y) {
        const uint32_t* row = picture.Pixels.data() + size_t(y) * size_t(picture.Width);
        for (int x = 0; x < picture.Width; ++x) {
            // BMP stores blue, green, red, so the pixel's low byte goes first.
            out.push_back(char(row[x] & 0xFF));
            out.push_back(char((row[x] >> 8) & 0xFF));
            out.push_back(char((row[x] >> 16) & 0xFF));
        }
        for (uint32_t pad = uint32_t(picture.Width) * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    std::ofstream stream(file, std::ios::binary);
    stream.write(out.data(), std::streamsize(out.size()));
    // Closing flushes, so a late write error still reaches the result.
    stream.close();
    return bool(stream);
}
