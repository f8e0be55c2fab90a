#!/usr/bin/env bash
# Rebuilds the launcher's artwork and icon from MakeArtwork.cpp: resources/MainArtwork.bmp and
# resources/VelmoraLauncher.ico. The outputs are kept in the repository, so a build never needs
# this script; run it after changing the drawing. Needs a host C++ compiler and ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
resources=$(dirname "$here")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"${CXX:-c++}" -std=c++20 -O2 -o "$work/MakeArtwork" "$here/MakeArtwork.cpp"
"$work/MakeArtwork" "$work/out"

cp "$work/out/MainArtwork.bmp" "$resources/MainArtwork.bmp"
# Each size is drawn on its own (a 16-pixel image is not a shrunken 256-pixel one), so the
# images are joined as they are rather than resized from one. -depth 8: otherwise the 256-pixel
# image is written with 16 bits per channel.
convert "$work"/out/icon-{16,32,48,64,256}.png -depth 8 "$resources/VelmoraLauncher.ico"
identify "$resources/VelmoraLauncher.ico" "$resources/MainArtwork.bmp"
