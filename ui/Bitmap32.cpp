#include "ui/Bitmap32.h"

#include "ui/Exceptions.h"

#include <cstdio>
#include <memory>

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

uint32_t TBitmap32::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height)
        throw ERangeError();
    return Pixels[size_t(y) * size_t(Width) + size_t(x)];
}

namespace {

void Put16(std::vector<char>& out, uint32_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

void Put32(std::vector<char>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

bool TBitmap32::SaveBmp(const std::filesystem::path::string_type& file) const {
    // 24 bits per pixel, rows bottom-up and padded to 4 bytes: what every viewer reads.
    const uint32_t stride = (uint32_t(Width) * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * uint32_t(Height);
    std::vector<char> out;
    out.reserve(54 + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + imageSize);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, uint32_t(Width));
    Put32(out, uint32_t(Height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, imageSize);
    Put32(out, 2835); // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = Height - 1; y >= 0; --y) {
        const uint32_t* row = Pixels.data() + size_t(y) * size_t(Width);
        for (int x = 0; x < Width; ++x) {
            out.push_back(char(row[x] & 0xFF));
            out.push_back(char((row[x] >> 8) & 0xFF));
            out.push_back(char((row[x] >> 16) & 0xFF));
        }
        for (uint32_t pad = uint32_t(Width) * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    // C stdio rather than a file stream: streams pull the whole locale library into the exe.
#ifdef _WIN32
    std::FILE* opened = nullptr;
    if (_wfopen_s(&opened, file.c_str(), L"wb") != 0)
        opened = nullptr;
#else
    std::FILE* opened = std::fopen(file.c_str(), "wb");
#endif
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(opened, std::fclose);
    if (!stream)
        return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), stream.get()) == out.size();
    return std::fclose(stream.release()) == 0 && written;
}

} // namespace ui
