#pragma once

#include <cstddef>
#include <cstdint>

namespace ui {

class TBitmap32;

// Decodes a PNG picture of 8-bit RGB samples, not interlaced (what
// resources/tools/make-artwork.sh writes), into 0x00RRGGBB pixels. The artwork ships compressed
// this way: a seventh of its size as a bitmap, decoded in well under a millisecond with no
// library of the system's. Anything else, a damaged stream or a picture over 16384 pixels a side
// returns false and leaves `picture` as it was.
bool DecodePng(const uint8_t* data, size_t size, TBitmap32& picture);

} // namespace ui
