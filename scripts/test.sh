#!/usr/bin/env bash
# Installs what is missing, checks the formatting, makes the Wine prefixes while it builds every
# preset with its warnings as errors (GCC and clang; native, sanitized native, 64-bit and 32-bit
# Windows), checks the release package's contents, the release program's size without its
# translations, the imports of it and its library against Windows 7 SP1 and that the program
# carries no function of ours that nothing in it calls, runs every test (natively, natively under
# AddressSanitizer and UndefinedBehaviorSanitizer, the x64 Windows builds of both compilers under
# wine64 and, beside them, the 32-bit release build under 32-bit Wine, each on a private Xvfb
# display) and runs each fuzz target for a few seconds from its seeds. Prints each phase's time
# and every skipped test, with its reason, at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# Every preset is built before any test runs: a test that finds another build missing fails.
export VELMORA_TESTS_REQUIRE_EVERY_BUILD=1

# What failed, named again at the end, after every check has run; each phase's time; each test
# that skipped itself, with its reason.
failures=()
timings=()
skips=()
started=$SECONDS
report() {
    echo
    echo "Phase times (s):"
    local total=$((SECONDS - started)) line name seconds
    for line in "${timings[@]}"; do
        name=${line%|*}
        seconds=${line##*|}
        printf '  %-28s %5d  %3d%%\n' "$name" "$seconds" $((seconds * 100 / (total > 0 ? total : 1)))
    done
    printf '  %-28s %5d\n' "all" "$total"
    if [ ${#skips[@]} -gt 0 ]; then
        echo
        echo "Skipped tests (they pass without running; each says why):"
        printf '  %s\n' "${skips[@]}"
    fi
    for failure in "${failures[@]}"; do
        echo "FAILED: $failure" >&2
    done
}
# phase NAME COMMAND...: runs the command, records its time; returns its status.
phase() {
    local name=$1 start=$SECONDS rc=0
    shift
    echo "== $name"
    "$@" || rc=$?
    timings+=("$name|$((SECONDS - start))")
    return "$rc"
}

phase "install dependencies" scripts/install-deps.sh
phase "formatting" scripts/check-format.sh || failures+=("formatting")

jobs=$(nproc)
source scripts/xvfb.sh
cleanup() {
    # Every prefix the tests made has a wineserver; none may outlive the run.
    for prefix in "$root"/build/windows-*/wineprefix* "${warm_prefixes:-/nonexistent}"/*; do
        [ -d "$prefix" ] && { WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; }
    done
    [ -n "${warm_pid:-}" ] && kill "$warm_pid" 2>/dev/null
    [ -n "${warm_prefixes:-}" ] && rm -rf "$warm_prefixes"
    velmora_stop_xvfb
}
trap cleanup EXIT
velmora_start_xvfb

# Each kind of Wine prefix the tests use (96 and 144 DPI, German, Japanese, dark apps at 96 and
# 144 DPI) is made while the builds run: a first one takes a wineboot (half a minute, much of it
# waiting on Wine's services), and it is kept as the template every later prefix of its kind is
# copied from (cmake/wine-prefix.sh). With the templates there already, this costs a second;
# without a template cache the tests make their prefixes as before. A failure here only says so.
warm_prefixes=$(mktemp -d)
warm_wine_prefixes() {
    cmake/wine-prefix.sh "$warm_prefixes/96" 96 &&
        cmake/wine-prefix.sh "$warm_prefixes/144" 144 &&
        LC_ALL=de_DE.UTF-8 cmake/wine-prefix.sh "$warm_prefixes/de" 96 &&
        LC_ALL=ja_JP.UTF-8 cmake/wine-prefix.sh "$warm_prefixes/ja" 96 &&
        VELMORA_WINE_THEME=dark cmake/wine-prefix.sh "$warm_prefixes/dark" 96 &&
        VELMORA_WINE_THEME=dark cmake/wine-prefix.sh "$warm_prefixes/dark-144" 144 ||
        echo "Making the Wine prefixes ahead failed; the tests make their own." >&2
    for prefix in "$warm_prefixes"/*; do
        [ -d "$prefix" ] && { WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; }
    done
}
warm_wine_prefixes >"$warm_prefixes.log" 2>&1 &
warm_pid=$!

source scripts/compiler-cache.sh
velmora_compiler_cache
# (Functions here run under "||", where set -e does not apply: each step's status is passed on.)
build() {
    cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs"
}
# A preset that does not build stops the run: its tests would only repeat the error.
for preset in native native-sanitize windows-x64 windows-x64-clang windows-x86; do
    if ! phase "build $preset" build "$preset"; then
        failures+=("build $preset")
        report
        exit 1
    fi
done

# The release package must hold the program, the stand-in library and the readme. Its name
# carries the version, which the build knows (the version in CMakeLists.txt's project()).
check_package() {
    local package entry contents
    cmake --build --preset windows-x86 --target package >/dev/null || return 1
    package=$(cat build/windows-x86/package-file.txt)
    contents=$(cmake -E tar tf "$package")
    for entry in VelmoraLauncher.exe ext/VelmoraDLL.dll README.txt; do
        if ! grep -qx "$entry" <<<"$contents"; then
            echo "The package $package lacks $entry." >&2
            return 1
        fi
    done
    echo "Package: $package"
}
phase "package" check_package || failures+=("release package")

# The release program (32-bit, MinSizeRel, stripped) must stay within 512 KB without its
# translations: the same program built without them is measured, and what the translations add is
# printed beside it.
program=build/windows-x86/bin/VelmoraLauncher.exe
untranslated=build/windows-x86/bin/VelmoraLauncherUntranslated.exe
kilobytes() {
    local tenths=$((($1 * 10 + 512) / 1024))
    echo "$((tenths / 10)).$((tenths % 10)) KB"
}
size=$(stat -c %s "$program")
bare=$(stat -c %s "$untranslated")
limit=$((512 * 1024))
echo "Release $program: $size bytes = $(kilobytes "$size") (as shipped)"
echo "Without translations $untranslated: $bare bytes = $(kilobytes "$bare")" \
    "(limit $limit bytes = 512 KB; room left $((limit - bare)) bytes = $(kilobytes $((limit - bare))))"
echo "The translations cost $((size - bare)) bytes"
if [ "$bare" -gt "$limit" ]; then
    failures+=("release program size without translations: $bare bytes, over 512 KB")
fi

# The release program must start on Windows 7 SP1: nothing it or its library imports may be
# missing there (the checker first proves itself on made-up import tables).
check_imports() {
    scripts/check-imports.sh --self-test && scripts/check-imports.sh
}
phase "imports for Windows 7 SP1" check_imports || failures+=("release imports for Windows 7 SP1")

# Code only tests or benchmarks call stays out of the program: every function of ours the
# shipped program carries must be reached from its entry point (the checker first proves itself on
# a small program).
check_unreached_code() {
    scripts/check-unreached-code.py --self-test &&
        scripts/check-unreached-code.py build/windows-x86 bin/VelmoraLauncher.exe
}
phase "code the program never calls" check_unreached_code ||
    failures+=("functions in the release program that nothing in it calls")

# The prefixes made ahead are templates now; the tests copy them.
phase "Wine prefixes made ahead" wait "$warm_pid" || true
cat "$warm_prefixes.log"
rm -rf "$warm_prefixes" "$warm_prefixes.log"
warm_pid=""

# wine_tests PRESET: the preset's tests under Wine, then whether the display lived through them:
# when Xvfb died, every window test after that fails with "Cannot create the window", and the
# run says so rather than leave those failures unexplained. The next phase gets a new display.
wine_tests() {
    local rc=0
    ctest --preset "$1" -j "$jobs" || rc=$?
    if ! kill -0 "$VELMORA_XVFB_PID" 2>/dev/null || ! xdotool getdisplaygeometry >/dev/null 2>&1; then
        echo "The Xvfb display $DISPLAY died during the $1 tests: failures above from then on" \
            "are from the lost display. A new display is started for what follows." >&2
        failures+=("Xvfb display lost during the $1 tests")
        velmora_stop_xvfb
        velmora_start_xvfb
    fi
    return "$rc"
}

# collect_skips PRESET: the GoogleTest skips of the preset's last ctest run, from its log, as
# "PRESET: Suite.Test: reason" (ctest counts a program whose tests skip as passed and shows
# nothing of them).
collect_skips() {
    local log=build/$1/Testing/Temporary/LastTest.log line
    [ -f "$log" ] || return 0
    while IFS= read -r line; do
        skips+=("$1: $line")
    done < <(tr -d '\r' <"$log" | awk '
        / Skipped$/ { reason = ""; reading = 1; next }
        /^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$/ { print $4 ": " reason; reading = 0; next }
        /^\[/ { reading = 0 }
        reading && NF { reason = reason (reason == "" ? "" : " ") $0 }')
}

phase "tests native" ctest --preset native -j "$jobs" || failures+=("native tests")
collect_skips native
phase "tests native-sanitize" ctest --preset native-sanitize -j "$jobs" ||
    failures+=("native-sanitize tests")
collect_skips native-sanitize
# The 32-bit release program and library, as the zip holds them, under 32-bit Wine (emulated),
# run beside the x64 tests: emulation keeps a core busy while the x64 tests mostly wait on their
# windows. They get a display of their own (focus and activation belong to a display) and their
# output is printed when they end.
x86_log=$(mktemp)
(
    trap velmora_stop_xvfb EXIT
    start=$SECONDS
    rc=0
    velmora_start_xvfb && wine_tests windows-x86 || rc=$?
    echo "tests windows-x86 took $((SECONDS - start)) s"
    exit "$rc"
) >"$x86_log" 2>&1 &
x86_pid=$!
phase "tests windows-x64" wine_tests windows-x64 || failures+=("windows-x64 tests")
collect_skips windows-x64
phase "tests windows-x64-clang" wine_tests windows-x64-clang || failures+=("windows-x64-clang tests")
collect_skips windows-x64-clang
x86_rc=0
phase "tests windows-x86 (the rest of it)" wait "$x86_pid" || x86_rc=$?
echo "== tests windows-x86, beside the x64 tests"
cat "$x86_log"
x86_seconds=$(sed -n 's/^tests windows-x86 took \([0-9]*\) s$/\1/p' "$x86_log")
timings+=("tests windows-x86 (beside)|${x86_seconds:-0}")
rm -f "$x86_log"
[ "$x86_rc" -eq 0 ] || failures+=("windows-x86 tests")
collect_skips windows-x86
# Every fuzz target for a few seconds from its seeds: the findings of past runs stay fixed.
phase "fuzz smoke" scripts/fuzz.sh smoke || failures+=("fuzz smoke")

velmora_compiler_cache_report
report
[ ${#failures[@]} -eq 0 ]
