#!/usr/bin/env bash
# Runs one Windows program under wine64 in a private prefix: ctest's emulator for Windows tests.
# Usage: wine-run.sh PREFIX PROGRAM.exe [ARGS...]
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
/usr/lib/wine/wine64 "$@" >"$out/stdout" 2>"$out/stderr" </dev/null 9>&-
rc=$?
cat "$out/stdout"
cat "$out/stderr" >&2
# Wine's debugger can turn a crash into exit code 0: a crash report is a failure whatever the code.
if grep -q "wine: Unhandled" "$out/stderr" && [ "$rc" -eq 0 ]; then
    rc=70
fi
rm -rf "$out"
exit "$rc"
