// The artwork's decoder: the shipped picture pixel for pixel, every filter and kind of deflate
// block, and damaged or foreign files refused without harm.
#include "ui/PngDecoder.h"

#include "platform/ExecutablePath.h"
#include "ui/Bitmap32.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

using TPngBytes = std::vector<uint8_t>;

// A 4 x 5 picture whose rows use the filters none, left, up, average and Paeth in turn, written
// by Python's zlib once with a stored block and once with fixed Huffman codes.
const TPngBytes cStoredPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x05, 0x08, 0x02, 0x00, 0x00, 0x00, 0xed,
    0xcf, 0xda, 0x8c, 0x00, 0x00, 0x00, 0x4c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x01, 0x01, 0x41,
    0x00, 0xbe, 0xff, 0x00, 0x00, 0x00, 0x5a, 0x3c, 0x03, 0x5a, 0x78, 0x06, 0x5a, 0xb4, 0x09,
    0x5a, 0x01, 0x07, 0x32, 0x5a, 0x3c, 0x03, 0x0d, 0x3c, 0x03, 0x0d, 0x3c, 0x03, 0x0d, 0x02,
    0x07, 0x32, 0x00, 0x07, 0x32, 0x0d, 0x07, 0x32, 0x1a, 0x07, 0x32, 0x27, 0x03, 0x0e, 0x64,
    0x2d, 0x22, 0x1b, 0x1a, 0x22, 0x1b, 0x21, 0x22, 0x1b, 0x27, 0x04, 0x07, 0x32, 0x00, 0x07,
    0x03, 0x0d, 0x07, 0x03, 0x1a, 0x07, 0x03, 0x27, 0x36, 0xc3, 0x07, 0xf3, 0x4c, 0x7b, 0xbd,
    0xb7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
const TPngBytes cFixedPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x05, 0x08, 0x02, 0x00, 0x00, 0x00, 0xed, 0xcf, 0xda,
    0x8c, 0x00, 0x00, 0x00, 0x41, 0x49, 0x44, 0x41, 0x54, 0x78, 0x01, 0x63, 0x60, 0x60, 0x88, 0xb2,
    0x61, 0x8e, 0xaa, 0x60, 0x8b, 0xda, 0xc2, 0x19, 0xc5, 0xc8, 0x6e, 0x04, 0xe4, 0xf0, 0x42, 0x10,
    0x13, 0xbb, 0x11, 0x03, 0xbb, 0x11, 0x2f, 0xbb, 0x91, 0x14, 0xbb, 0x91, 0x3a, 0x33, 0x5f, 0x8a,
    0xae, 0x92, 0xb4, 0x94, 0x92, 0xb4, 0xa2, 0x92, 0xb4, 0x3a, 0x0b, 0x48, 0x86, 0x99, 0x97, 0x9d,
    0x59, 0x8a, 0x9d, 0x59, 0x1d, 0x00, 0x36, 0xc3, 0x07, 0xf3, 0xb3, 0xf6, 0x2d, 0x83, 0x00, 0x00,
    0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
constexpr size_t cIhdrFormat = 24; // bit depth, colour type, compression, filter, interlace
constexpr size_t cFirstIdatByte = 41;

uint32_t FilterTestPixel(int x, int y) {
    return uint32_t((x * 60 + y * 7) & 255) << 16 | uint32_t((y * 50 + x * 3) & 255) << 8 |
           uint32_t((x * y * 13 + 90) & 255);
}

bool DecodePngBytes(const TPngBytes& png, ui::TBitmap32& picture) {
    return ui::DecodePng(png.data(), png.size(), picture);
}

TEST(PngDecoder, DecodesEveryFilterFromStoredAndFixedCodeBlocks) {
    for (const TPngBytes* png : {&cStoredPng, &cFixedPng}) {
        ui::TBitmap32 picture;
        ASSERT_TRUE(DecodePngBytes(*png, picture));
        ASSERT_EQ(picture.Width, 4);
        ASSERT_EQ(picture.Height, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(picture.Pixels[size_t(y) * 4 + x], FilterTestPixel(x, y))
                    << x << "," << y << (png == &cStoredPng ? " stored" : " fixed");
    }
}

// The shipped artwork (dynamic Huffman codes) decodes to the very pixels of the 24-bit bitmap
// the program carried before: their FNV-1a hash, taken over the 0x00RRGGBB words.
TEST(PngDecoder, ArtworkDecodesToItsOriginalPixels) {
    const auto path =
        std::filesystem::path(platform::OwnExecutableFolder()) / "testdata" / "MainArtwork.png";
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    const TPngBytes png{std::istreambuf_iterator<char>(file), {}};
    ui::TBitmap32 picture;
    ASSERT_TRUE(DecodePngBytes(png, picture));
    ASSERT_EQ(picture.Width, 150);
    ASSERT_EQ(picture.Height, 300);
    uint64_t hash = 0xcbf29ce484222325;
    for (uint32_t pixel : picture.Pixels)
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (pixel >> shift) & 0xFF;
            hash *= 0x100000001b3;
        }
    EXPECT_EQ(hash, 0xda8aaf538d185595u);
}

TEST(PngDecoder, RefusesWhatItDoesNotReadAndLeavesThePicture) {
    struct TCase {
        const char* what;
        size_t at;
        uint8_t value;
    };
    const TCase cases[] = {
        {"not a PNG signature", 1, 'J'},
        {"16 bits per sample", cIhdrFormat, 16},
        {"RGBA", cIhdrFormat + 1, 6},
        {"a palette", cIhdrFormat + 1, 3},
        {"interlaced", cIhdrFormat + 4, 1},
        {"width 0", 19, 0},
        {"wider than 16384", 17, 1},
        {"a zlib stream that is not deflate", cFirstIdatByte, 0x79},
        {"a preset dictionary", cFirstIdatByte + 1, 0x20},
        {"a block of the reserved type", cFirstIdatByte + 2, 0x07},
        {"a stored block's length not matching its complement", cFirstIdatByte + 5, 0x00},
        {"a row filter above 4", cFirstIdatByte + 7, 5},
        {"a wrong Adler-32", 116, 0x00},
        {"an IDAT chunk longer than the file", 36, 0x7f},
    };
    const ui::TBitmap32 before(2, 3, 0x123456);
    for (const TCase& c : cases) {
        TPngBytes png = cStoredPng;
        png[c.at] = c.value;
        ui::TBitmap32 picture = before;
        EXPECT_FALSE(DecodePngBytes(png, picture)) << c.what;
        EXPECT_EQ(picture.Width, 2) << c.what;
        EXPECT_EQ(picture.Pixels, before.Pixels) << c.what;
    }
}

// Every cut of a file and every byte of it changed either decodes or is refused; nothing is read
// or written outside its buffers (the sanitized build checks that).
TEST(PngDecoder, SurvivesEveryTruncationAndEveryChangedByte) {
    for (const TPngBytes* png : {&cStoredPng, &cFixedPng}) {
        for (size_t size = 0; size < png->size(); ++size) {
            ui::TBitmap32 picture;
            EXPECT_FALSE(ui::DecodePng(png->data(), size, picture)) << size;
        }
        for (size_t at = 0; at < png->size(); ++at)
            for (int flip : {0x01, 0x10, 0x80, 0xFF}) {
                TPngBytes damaged = *png;
                damaged[at] = uint8_t(damaged[at] ^ flip);
                ui::TBitmap32 picture;
                if (DecodePngBytes(damaged, picture)) {
                    EXPECT_EQ(picture.Pixels.size(), size_t(picture.Width) * picture.Height);
                }
            }
    }
}

} // namespace
