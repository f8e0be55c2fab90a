#!/usr/bin/env bash
# Installs what is missing, builds the three presets and runs every test: natively, the x64
# Windows build under wine64 and the 32-bit release build under 32-bit Wine, on a private Xvfb
# display.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh

jobs=$(nproc)
for preset in native windows-x64 windows-x86; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done

# The release package must hold the program, the stand-in library and the readme. Its name
# carries the version, which the build knows (the version in CMakeLists.txt's project()).
cmake --build --preset windows-x86 --target package >/dev/null
package=$(cat build/windows-x86/package-file.txt)
contents=$(cmake -E tar tf "$package")
for entry in VelmoraLauncher.exe ext/VelmoraDLL.dll README.txt; do
    if ! grep -qx "$entry" <<<"$contents"; then
        echo "The package $package lacks $entry." >&2
        exit 1
    fi
done
echo "Package: $package"

# What failed, named again at the end, after every test has run.
failures=()

# The release program (32-bit, MinSizeRel, stripped) must stay within 512 KB.
program=build/windows-x86/bin/VelmoraLauncher.exe
size=$(stat -c %s "$program")
limit=$((512 * 1024))
tenths=$(((size * 10 + 512) / 1024))
echo "Release $program: $size bytes = $((tenths / 10)).$((tenths % 10)) KB" \
    "(limit $limit bytes = 512 KB)"
if [ "$size" -gt "$limit" ]; then
    failures+=("release program size: $size bytes, over 512 KB")
fi

source scripts/xvfb.sh
cleanup() {
    # Every prefix the tests made has a wineserver; none may outlive the run.
    for prefix in "$root"/build/windows-*/wineprefix*; do
        [ -d "$prefix" ] && { WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; }
    done
    velmora_stop_xvfb
}
trap cleanup EXIT
velmora_start_xvfb

ctest --preset native -j "$jobs" || failures+=("native tests")
ctest --preset windows-x64 -j "$jobs" || failures+=("windows-x64 tests")
# The 32-bit release program and library, as the zip holds them, under 32-bit Wine (emulated).
ctest --preset windows-x86 -j "$jobs" || failures+=("windows-x86 tests")
# Every fuzz target for a few seconds from its seeds: the findings of past runs stay fixed.
scripts/fuzz.sh smoke || failures+=("fuzz smoke")
for failure in "${failures[@]}"; do
    echo "FAILED: $failure" >&2
done
[ ${#failures[@]} -eq 0 ]
