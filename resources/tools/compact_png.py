#!/usr/bin/env python3
"""Writes a PNG again, as small as zlib makes it: each row filtered (the filter that gives the
smallest file of: one filter for every row, or each row's own by the smallest sum of its bytes
taken as signed), the rows compressed at level 9 in one IDAT chunk.

    compact_png.py IN.png OUT.png [--rgb]

IN is an 8-bit RGBA or RGB PNG, not interlaced (MakeArtwork.cpp writes them). --rgb drops the
alpha channel, which must then be opaque everywhere: the launcher's decoder of its artwork reads
RGB only.
"""

import struct
import sys
import zlib


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG")
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def read(path):
    data = open(path, "rb").read()
    header, compressed = None, b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(compressed)
    stride = 1 + width * channels
    rows = []
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        if row[0] != 0:
            sys.exit(f"{path}: rows must be unfiltered")
        rows.append(row[1:])
    return width, height, channels, rows


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def filtered(kind, row, above, bpp):
    out = bytearray(len(row))
    for i, value in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = above[i]
        c = above[i - bpp] if i >= bpp else 0
        predicted = (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]
        out[i] = (value - predicted) & 255
    return bytes(out)


def compress(rows, bpp, choice):
    raw = bytearray()
    above = bytes(len(rows[0]))
    for row in rows:
        options = [(kind, filtered(kind, row, above, bpp)) for kind in range(5)]
        if choice == "each":
            kind, data = min(options, key=lambda o: sum(min(v, 256 - v) for v in o[1]))
        else:
            kind, data = options[choice]
        raw.append(kind)
        raw += data
        above = row
    return zlib.compress(bytes(raw), 9)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(
        ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def main():
    args = [a for a in sys.argv[1:] if a != "--rgb"]
    if len(args) != 2:
        sys.exit(__doc__)
    width, height, channels, rows = read(args[0])
    if "--rgb" in sys.argv and channels == 4:
        if any(row[i] != 255 for row in rows for i in range(3, len(row), 4)):
            sys.exit(f"{args[0]}: not opaque, cannot drop its alpha")
        rows = [bytes(v for i, v in enumerate(row) if i % 4 != 3) for row in rows]
        channels = 3
    best = min((compress(rows, channels, choice) for choice in (0, 1, 2, 3, 4, "each")), key=len)
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if channels == 4 else 2, 0, 0, 0)
    with open(args[1], "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", best) +
                  chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
