#!/usr/bin/env bash
# Builds the launcher and starts it under wine64 (on Windows, run bin\VelmoraLauncher.exe).
# With a display ($DISPLAY) the launcher runs there until you close it. Without one it runs on a
# private Xvfb for a few seconds, a screenshot of it is saved (the path is printed), and it is
# closed the way a user closes it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh

cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 -j "$(nproc)" --target VelmoraLauncher LauncherDriver
bin=$root/build/windows-x64/bin
export WINEPREFIX=$root/build/windows-x64/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ -n "${DISPLAY:-}" ]; then
    cmake/wine-prefix.sh "$WINEPREFIX"
    exec /usr/lib/wine/wine64 "$bin/VelmoraLauncher.exe"
fi

source scripts/xvfb.sh
work=$(mktemp -d)
cleanup() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    velmora_stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
velmora_start_xvfb
cmake/wine-prefix.sh "$WINEPREFIX"

shots=$root/build/screenshots
mkdir -p "$shots"
(cd "$work" && /usr/lib/wine/wine64 "$bin/LauncherDriver.exe" "$bin/VelmoraLauncher.exe" 30 \
    >"$work/driver.out" 2>&1 9>&-) &
driver=$!
for _ in $(seq 200); do
    grep -q visible "$work/driver.out" 2>/dev/null && break
    kill -0 "$driver" 2>/dev/null || break
    sleep 0.1
done
if ! grep -q visible "$work/driver.out" 2>/dev/null; then
    cat "$work/driver.out" >&2
    echo "The launcher's window did not appear." >&2
    exit 1
fi
sleep 3
import -window root "$shots/launcher.png"
touch "$work/release.flag"
wait "$driver" && status=0 || status=$?
echo "Screenshot: $shots/launcher.png"
echo "The launcher closed with exit code $status."
exit "$status"
