#include "ui/PngDecoder.h"

#include "ui/Bitmap32.h"

#include <cstdlib>
#include <vector>

namespace ui {

namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// A canonical Huffman code, decoded bit by bit: how many codes each length has, and the symbols
// in code order. Small and fast enough for a picture of a few hundred kilobytes.
struct THuffman {
    uint16_t Counts[16];
    uint16_t Symbols[288];
};

// Inflates a zlib stream into exactly the bytes `out` is sized for.
class TInflater {
public:
    TInflater(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}

    bool Inflate(std::vector<uint8_t>& out) {
        const uint32_t cmf = Bits(8), flags = Bits(8);
        // Deflate, a window the format knows, a valid check and no preset dictionary.
        if ((cmf & 15) != 8 || (cmf >> 4) > 7 || (cmf << 8 | flags) % 31 != 0 || (flags & 32))
            return false;
        size_t written = 0;
        uint32_t last;
        do {
            last = Bits(1);
            const uint32_t type = Bits(2);
            if (type == 0) {
                count_ = 0; // a stored block starts at the next byte
                const uint32_t length = Bits(16), inverse = Bits(16);
                if (length != (~inverse & 0xFFFF) || size_t(end_ - at_) < length ||
                    out.size() - written < length)
                    return false;
                for (uint32_t i = 0; i < length; ++i)
                    out[written++] = *at_++;
            } else if (type == 3 || !ReadCodes(type == 1) || !InflateBlock(out, written)) {
                return false;
            }
        } while (!last && !bad_);
        count_ = 0;
        uint32_t s1 = 1, s2 = 0;
        for (uint8_t byte : out) {
            s1 = (s1 + byte) % 65521;
            s2 = (s2 + s1) % 65521;
        }
        uint32_t adler = 0;
        for (int i = 0; i < 4; ++i)
            adler = adler << 8 | Bits(8);
        return !bad_ && written == out.size() && adler == (s2 << 16 | s1);
    }

private:
    const uint8_t* at_;
    const uint8_t* end_;
    uint32_t bits_ = 0;
    int count_ = 0;
    bool bad_ = false;
    THuffman lengths_{}, distances_{};

    uint32_t Bits(int n) {
        while (count_ < n) {
            if (at_ == end_) {
                bad_ = true;
                return 0;
            }
            bits_ = (count_ ? bits_ : 0) | uint32_t(*at_++) << count_;
            count_ += 8;
        }
        const uint32_t value = bits_ & ((1u << n) - 1);
        bits_ >>= n;
        count_ -= n;
        return value;
    }

    // False for a code that has more codes of a length than the lengths before leave room for.
    static bool Build(THuffman& code, const uint8_t* lengths, int n) {
        uint16_t offsets[16] = {};
        for (uint16_t& count : code.Counts)
            count = 0;
        for (int i = 0; i < n; ++i)
            ++code.Counts[lengths[i]];
        code.Counts[0] = 0;
        int left = 1;
        for (int length = 1; length < 16; ++length) {
            left = left * 2 - code.Counts[length];
            if (left < 0)
                return false;
            if (length < 15)
                offsets[length + 1] = uint16_t(offsets[length] + code.Counts[length]);
        }
        for (int i = 0; i < n; ++i)
            if (lengths[i])
                code.Symbols[offsets[lengths[i]]++] = uint16_t(i);
        return true;
    }

    int Decode(const THuffman& code) {
        int value = 0, first = 0, index = 0;
        for (int length = 1; length < 16; ++length) {
            value |= int(Bits(1));
            const int count = code.Counts[length];
            if (value - first < count)
                return code.Symbols[index + value - first];
            index += count;
            first = (first + count) << 1;
            value <<= 1;
        }
        bad_ = true;
        return 0;
    }

    bool ReadCodes(bool fixed) {
        uint8_t lengths[288 + 32];
        int literals = 288, distances = 32;
        if (fixed) {
            for (int i = 0; i < 288; ++i)
                lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
            for (int i = 0; i < 32; ++i)
                lengths[288 + i] = 5;
        } else {
            literals = int(Bits(5)) + 257;
            distances = int(Bits(5)) + 1;
            const int codeLengths = int(Bits(4)) + 4;
            if (literals > 286 || distances > 30)
                return false;
            static const uint8_t cOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                               11, 4,  12, 3, 13, 2, 14, 1, 15};
            uint8_t lengthLengths[19] = {};
            for (int i = 0; i < codeLengths; ++i)
                lengthLengths[cOrder[i]] = uint8_t(Bits(3));
            THuffman lengthCode;
            if (!Build(lengthCode, lengthLengths, 19))
                return false;
            for (int i = 0; i < literals + distances && !bad_;) {
                const int symbol = Decode(lengthCode);
                int repeat = 1;
                uint8_t value = uint8_t(symbol);
                if (symbol == 16) {
                    if (i == 0)
                        return false;
                    value = lengths[i - 1];
                    repeat = 3 + int(Bits(2));
                } else if (symbol == 17) {
                    value = 0;
                    repeat = 3 + int(Bits(3));
                } else if (symbol == 18) {
                    value = 0;
                    repeat = 11 + int(Bits(7));
                }
                if (i + repeat > literals + distances)
                    return false;
                while (repeat--)
                    lengths[i++] = value;
            }
            // The distances' lengths move up to their own place; from the last, as the two
            // ranges may overlap.
            for (int i = distances - 1; i >= 0; --i)
                lengths[288 + i] = lengths[literals + i];
        }
        return !bad_ && Build(lengths_, lengths, literals) &&
               Build(distances_, lengths + 288, distances);
    }

    bool InflateBlock(std::vector<uint8_t>& out, size_t& written) {
        static const uint16_t cLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                 15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const uint16_t cDistanceBase[30] = {
            1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        for (;;) {
            const int symbol = Decode(lengths_);
            if (bad_)
                return false;
            if (symbol < 256) {
                if (written == out.size())
                    return false;
                out[written++] = uint8_t(symbol);
                continue;
            }
            if (symbol == 256)
                return true;
            // A length's extra bits come before the distance's code. Extra bits: none for the
            // first eight lengths and four distances, then one more for every four lengths and
            // every two distances; length 258 has none.
            const int lengthCode = symbol - 257;
            if (lengthCode >= 29)
                return false;
            const int lengthExtra = lengthCode < 8 || lengthCode == 28 ? 0 : lengthCode / 4 - 1;
            const size_t length = cLengthBase[lengthCode] + Bits(lengthExtra);
            const int distanceCode = Decode(distances_);
            if (distanceCode >= 30)
                return false;
            const int distanceExtra = distanceCode < 4 ? 0 : distanceCode / 2 - 1;
            const size_t distance = cDistanceBase[distanceCode] + Bits(distanceExtra);
            if (bad_ || distance > written || out.size() - written < length)
                return false;
            for (size_t i = 0; i < length; ++i, ++written)
                out[written] = out[written - distance];
        }
    }
};

uint8_t Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
              toUpLeft = std::abs(estimate - upLeft);
    return uint8_t(toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft);
}

} // namespace

bool DecodePng(const uint8_t* data, size_t size, TBitmap32& picture) {
    static const uint8_t cSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8)
        return false;
    for (int i = 0; i < 8; ++i)
        if (data[i] != cSignature[i])
            return false;
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> compressed;
    // Chunks: length, type, data, CRC. The CRCs are not checked: the stream's own Adler-32
    // catches damaged picture data.
    for (size_t at = 8;;) {
        if (size - at < 12)
            return false;
        const uint32_t length = BigEndian32(data + at);
        const uint8_t* type = data + at + 4;
        const uint8_t* body = type + 4;
        if (length > size - at - 12)
            return false;
        const uint32_t name = BigEndian32(type);
        if (at == 8) {
            // IHDR first: 8 bits per sample, RGB, deflate, the standard filters, no interlace.
            static const uint8_t cFormat[5] = {8, 2, 0, 0, 0};
            if (name != 0x49484452 || length != 13)
                return false;
            width = BigEndian32(body);
            height = BigEndian32(body + 4);
            for (int i = 0; i < 5; ++i)
                if (body[8 + i] != cFormat[i])
                    return false;
            if (width - 1 >= 16384 || height - 1 >= 16384)
                return false;
        } else if (name == 0x49444154) { // IDAT
            compressed.insert(compressed.end(), body, body + length);
        } else if (name == 0x49454E44) { // IEND
            break;
        }
        at += 12 + size_t(length);
    }

    // Deflate makes at most 258 bytes of one length code and one distance code (two bits at the
    // least), so no stream inflates to more than 1032 times its size: a header that promises
    // more is refused before its rows are allocated.
    const size_t stride = 1 + 3 * size_t(width);
    if (stride * height / 1032 > compressed.size())
        return false;
    std::vector<uint8_t> rows(stride * height);
    if (!TInflater(compressed.data(), compressed.size()).Inflate(rows))
        return false;
    // Each row names the filter that predicts a byte from the one a pixel to its left, the one
    // above and the one above that: none, left, up, average, Paeth.
    for (size_t y = 0; y < height; ++y) {
        uint8_t* row = rows.data() + y * stride;
        const uint8_t* above = y ? row - stride : nullptr;
        const uint8_t filter = row[0];
        if (filter > 4)
            return false;
        for (size_t i = 1; i < stride; ++i) {
            const int left = i > 3 ? row[i - 3] : 0, up = above ? above[i] : 0,
                      upLeft = above && i > 3 ? above[i - 3] : 0;
            const int predicted = filter == 1   ? left
                                  : filter == 2 ? up
                                  : filter == 3 ? (left + up) / 2
                                  : filter == 4 ? Paeth(left, up, upLeft)
                                                : 0;
            row[i] = uint8_t(row[i] + predicted);
        }
    }
    TBitmap32 result(int(width), int(height), 0);
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* sample = rows.data() + y * stride + 1;
        for (size_t x = 0; x < width; ++x, sample += 3)
            result.Pixels[y * width + x] = uint32_t(sample[0]) << 16 | sample[1] << 8 | sample[2];
    }
    picture = std::move(result);
    return true;
}

} // namespace ui
