// Fuzz target: the artwork's PNG decoder on any bytes. Nothing may be read or written outside
// its buffers (AddressSanitizer, UndefinedBehaviorSanitizer); a picture it accepts has as many
// pixels as its size says and no side above 16384; one it refuses leaves the picture as it was.
#include "fuzz/FuzzCheck.h"
#include "ui/Bitmap32.h"
#include "ui/PngDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ui::TBitmap32 picture(1, 1, 0x123456);
    if (ui::DecodePng(data, size, picture)) {
        FUZZ_REQUIRE(picture.Width >= 1 && picture.Width <= 16384 && picture.Height >= 1 &&
                         picture.Height <= 16384,
                     "a picture of %d x %d", picture.Width, picture.Height);
        FUZZ_REQUIRE(picture.Pixels.size() == size_t(picture.Width) * size_t(picture.Height),
                     "%zu pixels for %d x %d", picture.Pixels.size(), picture.Width,
                     picture.Height);
        for (uint32_t pixel : picture.Pixels)
            FUZZ_REQUIRE(pixel <= 0xFFFFFF, "pixel %08x has bits above RGB", pixel);
    } else {
        FUZZ_REQUIRE(picture.Width == 1 && picture.Height == 1 && picture.Pixels.size() == 1 &&
                         picture.Pixels[0] == 0x123456,
                     "a refused file changed the picture");
    }
    return 0;
}
