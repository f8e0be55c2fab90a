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

# The release package must hold the program, the stand-in library and the readme.
cmake --build --preset windows-x86 --target package >/dev/null
package=build/windows-x86/package/VelmoraLauncher-1.0.0-win32.zip
contents=$(cmake -E tar tf "$package")
for entry in VelmoraLauncher.exe ext/VelmoraDLL.dll README.txt; do
    if ! grep -qx "$entry" <<<"$contents"; then
        echo "The package $package lacks $entry." >&2
        exit 1
    fi
done
echo "Package: $package ($(stat -c %s build/windows-x86/bin/VelmoraLauncher.exe) bytes of program)"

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

status=0
ctest --preset native -j "$jobs" || status=1
ctest --preset windows-x64 -j "$jobs" || status=1
# The 32-bit release program and library, as the zip holds them, under 32-bit Wine (emulated).
ctest --preset windows-x86 -j "$jobs" || status=1
# Every fuzz target for a few seconds from its seeds: the findings of past runs stay fixed.
scripts/fuzz.sh smoke || status=1
exit $status
