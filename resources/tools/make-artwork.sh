#!/usr/bin/env bash
# Rebuilds the launcher's artwork and icon from MakeArtwork.cpp: resources/MainArtwork.png (8-bit
# RGB, what the launcher's decoder reads) and resources/VelmoraLauncher.ico. Every picture is
# compressed by compact_png.py. The outputs are kept in the repository, so a build never needs
# this script; run it after changing the drawing. Needs a host C++ compiler, Python 3 and
# ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
resources=$(dirname "$here")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"${CXX:-c++}" -std=c++20 -O2 -o "$work/MakeArtwork" "$here/MakeArtwork.cpp"
"$work/MakeArtwork" "$work/out"

python3 "$here/compact_png.py" "$work/out/MainArtwork.png" "$resources/MainArtwork.png" --rgb
for size in 16 32 48 64 256; do
    python3 "$here/compact_png.py" "$work/out/icon-$size.png" "$work/out/icon-$size.png"
done
# Each size is drawn on its own (a 16-pixel image is not a shrunken 256-pixel one), so the
# images are joined as they are rather than resized from one. Every image is stored as PNG, which
# Windows reads in icons since Vista: a third of the size of uncompressed ones, in the program too.
python3 - "$resources/VelmoraLauncher.ico" "$work"/out/icon-{16,32,48,64,256}.png <<'PY'
import struct, sys
frames = []
for name in sys.argv[2:]:
    data = open(name, "rb").read()
    width, height = struct.unpack(">II", data[16:24])
    frames.append((width, height, data))
header = struct.pack("<HHH", 0, 1, len(frames))
offset = len(header) + 16 * len(frames)
entries, images = b"", b""
for width, height, data in frames:
    entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data),
                           offset + len(images))
    images += data
open(sys.argv[1], "wb").write(header + entries + images)
PY
identify "$resources/VelmoraLauncher.ico" "$resources/MainArtwork.png"
