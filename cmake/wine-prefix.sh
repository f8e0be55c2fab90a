#!/usr/bin/env bash
# Creates the Wine prefix PREFIX once (under a lock: tests run in parallel) with the settings
# that keep a test run fast and unattended, and makes sure its wineserver is running.
# Usage: wine-prefix.sh PREFIX [LOGPIXELS]
set -u
prefix=$1
dpi=${2:-96}
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" QEMU_RESERVED_VA=0x80800000
wine=/usr/lib/wine/wine64
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
/usr/lib/wine/wineserver -p >/dev/null 2>&1 9>&-
if [ ! -f "$prefix/.velmora-ready" ]; then
    "$wine" wineboot --init >/dev/null 2>&1 9>&-
    # Without a window manager, every hide or destroy otherwise waits about two seconds.
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 9>&-
    # A crashing test must fail at once, not wait behind a crash dialog.
    "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1 9>&-
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1 9>&-
    /usr/lib/wine/wineserver -w 9>&-
    /usr/lib/wine/wineserver -p >/dev/null 2>&1 9>&-
    touch "$prefix/.velmora-ready"
fi
