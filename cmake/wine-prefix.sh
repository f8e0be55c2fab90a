#!/usr/bin/env bash
# Creates the Wine prefix PREFIX once (under a lock: tests run in parallel) with the settings
# that keep a test run fast and unattended, and makes sure its wineserver is running. Exits
# non-zero, with a message, when the prefix cannot be made; the ready marker is then not
# written, so the next call tries again.
# Usage: wine-prefix.sh PREFIX [LOGPIXELS]
# VELMORA_WINE_THEME=dark: a new prefix is Windows 10 (Wine's own default is Windows 7) with apps
# set to the dark theme (AppsUseLightTheme=0); unset or light: Wine's defaults.
#
# A new prefix takes a wineboot (half a minute, 1.3 GB under Wine 8). The first one made with a
# given Wine, system DPI, locale and making steps is kept, untouched by any test, in
# VELMORA_WINE_PREFIX_CACHE (default ~/.cache/velmora/wine-prefixes, outside every clone; empty:
# no cache), and later prefixes of that kind, in any clone, are copies of it (a second each,
# 0.1 GB of their own: the system DLLs are shared, see copy_prefix).
set -u
prefix=$1
dpi=${2:-96}
theme=${VELMORA_WINE_THEME:-light}
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" QEMU_RESERVED_VA=0x80800000
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
mkdir -p "$(dirname "$prefix")" || exit 1
exec 9>"$prefix.lock"
flock 9
# copy_prefix FROM TO: TO becomes a prefix like FROM. The system's DLLs (system32, syswow64: 1.2
# of the 1.3 GB) are hard links to FROM's, which Wine and the tests only read or rename; every
# other file, the registry among them, is TO's own.
copy_prefix() {
    local windows=$2/drive_c/windows
    # Hard links need one file system; a cache elsewhere is copied whole.
    if ! cp -al "$1" "$2" 9>&- 8>&- 2>/dev/null; then
        rm -rf "$2"
        cp -a "$1" "$2" 9>&- 8>&-
        return
    fi
    find "$2" -path "$windows/system32" -prune -o -path "$windows/syswow64" -prune -o \
        -type f -links +1 -exec sh -c \
        'for f; do cp -p "$f" "$f.own" && mv -f "$f.own" "$f" || exit 1; done' sh {} + 9>&- 8>&-
}
cache=${VELMORA_WINE_PREFIX_CACHE-${XDG_CACHE_HOME:-$HOME/.cache}/velmora/wine-prefixes}
template=""
# A cache that cannot be made (no home, read-only) is done without.
[ -n "$cache" ] && ! mkdir -p "$cache" 2>/dev/null && cache=""
if [ -n "$cache" ] && [ ! -f "$prefix/.velmora-ready" ]; then
    # What makes a prefix: Wine, the DPI, the theme, the locale and the steps below (not the rest
    # of this script: a change to how prefixes are copied keeps the templates).
    recipe=$(sed -n '/^    step "wineboot --init"/,/^    "\$wineserver" -w/p' "$0" | sha1sum)
    kind="$("$wine" --version 2>/dev/null) $dpi $theme ${LC_ALL:-} ${LANG:-} $recipe"
    template=$cache/$(printf '%s' "$kind" | sha1sum | cut -c1-16)
    # One maker of a template at a time; the lock is released when this script ends.
    exec 8>"$template.lock"
    flock 8
    if [ -f "$template/.velmora-ready" ]; then
        rm -rf "$prefix"
        if copy_prefix "$template" "$prefix.copying" && mv "$prefix.copying" "$prefix"; then
            template=""
        else
            echo "wine-prefix.sh: copying $template to $prefix failed; making the prefix" >&2
            rm -rf "$prefix.copying" "$prefix"
        fi
    fi
fi
if [ ! -f "$prefix/.velmora-ready" ]; then
    # Output to a file, not a pipe: the services wineboot starts inherit it and stay running.
    log=$(mktemp)
    # step WHAT COMMAND...: runs a Wine command; on failure says what failed and stops.
    step() {
        local what=$1 rc
        shift
        "$@" >>"$log" 2>&1 9>&- 8>&-
        rc=$?
        if [ "$rc" -ne 0 ]; then
            echo "wine-prefix.sh: $what failed in $prefix (exit code $rc). Output:" >&2
            cat "$log" >&2
            rm -f "$log"
            exit 1
        fi
    }
    step "wineboot --init" "$wine" wineboot --init
    # Without a window manager, every hide or destroy otherwise waits about two seconds.
    step "setting Managed=N" "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
    # A crashing test must fail at once, not wait behind a crash dialog.
    step "setting ShowCrashDialog=0" "$wine" reg add 'HKCU\Software\Wine\WineDbg' \
        /v ShowCrashDialog /t REG_DWORD /d 0 /f
    step "setting LogPixels=$dpi" "$wine" reg add 'HKCU\Control Panel\Desktop' \
        /v LogPixels /t REG_DWORD /d "$dpi" /f
    if [ "$theme" = dark ]; then
        step "setting Version=win10" "$wine" reg add 'HKCU\Software\Wine' /v Version /d win10 /f
        step "setting AppsUseLightTheme=0" "$wine" reg add \
            'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
            /v AppsUseLightTheme /t REG_DWORD /d 0 /f
    fi
    # The server writes the registry to the prefix as it ends.
    "$wineserver" -w 9>&- 8>&-
    rm -f "$log"
    touch "$prefix/.velmora-ready"
    # Kept before any test has run in it; written whole or not at all.
    if [ -n "$template" ]; then
        rm -rf "$template.making" "$template"
        if copy_prefix "$prefix" "$template.making" && mv "$template.making" "$template"; then
            printf '%s\n' "$kind" >"$template.kind"
        else
            rm -rf "$template.making" "$template"
        fi
    fi
fi
exec 8>&-
# A server that stays 30 s after its last program ends: tests follow each other closely, and
# nothing is left running long after a run. ("-p 30" would mean forever.) It ends at once, with
# an error, when the prefix's server is already running: that one serves.
"$wineserver" -p30 >/dev/null 2>&1 9>&- || true
