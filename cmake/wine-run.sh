#!/usr/bin/env bash
# Runs one Windows program under wine64 in a private prefix: ctest's emulator for Windows tests.
# Usage: wine-run.sh PREFIX PROGRAM.exe [ARGS...]
# VELMORA_WINE_TIMEOUT (seconds, none when unset or 0): the program is stopped after that long
# and its output so far is printed with a line that says so. Keep it below ctest's own time-out:
# ctest ends a test with SIGKILL, which would lose the output this script holds in files.
set -u
prefix=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
# VELMORA_WINE_DPI: the system DPI of a newly made prefix (LogPixels), 96 by default.
"$here/wine-prefix.sh" "$prefix" "${VELMORA_WINE_DPI:-96}" || exit 1
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# 32-bit programs run under qemu user emulation, which needs this reservation to start in
# seconds instead of minutes; 64-bit programs ignore it.
export QEMU_RESERVED_VA=0x80800000

# The test's own output goes to files: wineserver and friends would otherwise keep ctest's
# pipe open long after the test has ended.
out=$(mktemp -d)
limit=${VELMORA_WINE_TIMEOUT:-0}
if [ "$limit" -gt 0 ]; then
    timeout --kill-after=10 "$limit" /usr/lib/wine/wine64 "$@" \
        >"$out/stdout" 2>"$out/stderr" </dev/null 9>&-
else
    /usr/lib/wine/wine64 "$@" >"$out/stdout" 2>"$out/stderr" </dev/null 9>&-
fi
rc=$?
cat "$out/stdout"
cat "$out/stderr" >&2
crashed=$(grep -c "wine: Unhandled" "$out/stderr")
rm -rf "$out"
program=$(basename "$1")
if [ "$limit" -gt 0 ] && { [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; }; then
    echo "wine-run.sh: $program did not end within $limit s and was stopped;" \
        "its output up to then is above." >&2
    exit 124
fi
# Wine's debugger can turn a crash into exit code 0: a crash report is a failure whatever the code.
if [ "$rc" -eq 0 ] && [ "$crashed" -gt 0 ]; then
    rc=70
fi
# A failure the program cannot explain itself: say what was wrong around it.
if [ "$rc" -ne 0 ]; then
    if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
        echo "wine-run.sh: the X display '${DISPLAY:-}' does not answer: no window can be made" \
            "(Xvfb gone, overloaded or out of client connections)." >&2
    fi
    if [ "$rc" -gt 128 ] && [ "$rc" -ne 137 ]; then
        echo "wine-run.sh: $program's loader ended by signal $((rc - 128)) (Wine itself or, for" \
            "a 32-bit program, its qemu emulation died)." >&2
    fi
fi
exit "$rc"
