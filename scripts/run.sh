#!/usr/bin/env bash
# Builds the launcher and starts it under wine64 (on Windows, run bin\VelmoraLauncher.exe).
# With a display ($DISPLAY) the launcher runs there until you close it. Without one it runs on a
# private Xvfb for a few seconds, a screenshot of it is saved (the path is printed), and it is
# closed the way a user closes it. The screenshots (main window, then the map preview opened
# by its button) go to build/screenshots, or to $VELMORA_SHOTS; VELMORA_DPI=144 shows 150 %.
# VELMORA_PAD=1 drives it with a stand-in game controller instead (screenshots named "-pad");
# VELMORA_PAD_DOWNS=4 moves its focus down to "Save and play game" instead of twice.
# VELMORA_THEME=dark runs it in a Wine prefix of its own that reports Windows 10 with dark apps
# chosen (screenshots named "-dark"); Wine draws the title bar light whatever the program asks.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh

cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 -j "$(nproc)" --target VelmoraLauncher LauncherDriver StandInPad
bin=$root/build/windows-x64/bin
export WINEPREFIX=$root/build/windows-x64/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
theme=${VELMORA_THEME:-}
if [ "$theme" = dark ]; then
    export WINEPREFIX=$WINEPREFIX-dark VELMORA_WINE_THEME=dark
fi
# Wine takes the display language from LC_ALL when its server starts (LC_ALL=de_DE.UTF-8 shows
# the launcher in German): a server still running from before keeps its language.
/usr/lib/wine/wineserver -k 2>/dev/null || true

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

shots=${VELMORA_SHOTS:-$root/build/screenshots}
mkdir -p "$shots"
(cd "$work" && /usr/lib/wine/wine64 "$bin/LauncherDriver.exe" "$bin/VelmoraLauncher.exe" 60 \
    >"$work/driver.out" 2>&1 9>&-) &
driver=$!
# Waits until the driver reports the line starting with $1; prints the window's geometry.
await() {
    for _ in $(seq 300); do
        line=$(grep "^$1 " "$work/driver.out" 2>/dev/null | tail -n1)
        if [ -n "$line" ]; then
            set -- $line
            shift $(($# - 4))
            echo "$3x$4+$1+$2"
            return 0
        fi
        kill -0 "$driver" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/driver.out" >&2
    return 1
}
if ! main=$(await visible); then
    echo "The launcher's window did not appear." >&2
    exit 1
fi
sleep 2
# The language, when not English, and the DPI, when forced, name the screenshots.
language=${LC_ALL:-}
language=${language%%.*}
language=${language%%_*}
[ "$language" = en ] || [ "$language" = C ] || [ "$language" = POSIX ] && language=""
suffix=${theme:+-$theme}${language:+-$language}${VELMORA_DPI:+-${VELMORA_DPI}dpi}${VELMORA_PAD:+-pad}${VELMORA_PAD_DOWNS:+-down$VELMORA_PAD_DOWNS}
import -window root "$work/screen.png"
convert "$work/screen.png" -crop "$main" +repage "$shots/launcher$suffix.png"
touch "$work/preview.flag"
if preview=$(await "preview visible"); then
    sleep 2
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "$preview" +repage "$shots/preview$suffix.png"
    touch "$work/close-preview.flag"
    sleep 1
else
    echo "The preview window did not appear." >&2
fi
touch "$work/release.flag"
wait "$driver" && status=0 || status=$?
echo "Screenshots: $shots/launcher$suffix.png $shots/preview$suffix.png"
echo "The launcher closed with exit code $status."
exit "$status"
