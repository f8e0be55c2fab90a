#!/usr/bin/env bash
# Measures every speed and size figure of the launcher and prints them with their targets as one
# markdown table. Builds what it needs first (native benchmarks, the x64 program and the
# start-up timing programs of bench/startup, the 32-bit release program), then:
#   - runs the Google Benchmark program (repetitions, medians of the wall-clock time);
#   - reads the sizes of the 32-bit release executable (with and without its translations) and
#     of its core library;
#   - times the start-up of the x64 launcher to its visible window under Wine, against its floor
#     (the same start-up job written by hand in plain Win32, bench/startup/StartupFloor.cpp) and a
#     bare one-window program, in alternate runs on a private Xvfb display;
#   - counts how often the launcher reads the controller slots through XInput (the stand-in
#     library counts the readings), without a controller and with one in slot 0.
# Progress goes to stderr, the table to stdout; the raw results stay in build/bench-results.
#
# Environment: VELMORA_BENCH_REPETITIONS (benchmark repetitions, default 5),
# VELMORA_BENCH_STARTUP_RUNS (start-ups of each program, default 41),
# VELMORA_BENCH_WINEPREFIX (default build/windows-x64/wineprefix; its wineserver is stopped at
# the end, as scripts/test.sh does).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
repetitions=${VELMORA_BENCH_REPETITIONS:-5}
startup_runs=${VELMORA_BENCH_STARTUP_RUNS:-41}
results=$root/build/bench-results
# The start-up timing programs: targets of the x64 preset (bench/startup/CMakeLists.txt).
startup_tools=(BareWindow StartupFloor StartupTimer PadReadRate StandInPad)
tools=$root/build/windows-x64/bin
load=$(cut -d' ' -f1-3 /proc/loadavg)
scripts/install-deps.sh >&2
mkdir -p "$results"

# Each preset is configured once (a build reconfigures it when CMake files change); the build
# log is shown only when a build fails.
build() {
    local preset=$1
    shift
    [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >"$results/build.log" 2>&1 ||
        { cat "$results/build.log" >&2; exit 1; }
    echo "Building $* ($preset)" >&2
    cmake --build --preset "$preset" -j "$(nproc)" --target "$@" >"$results/build.log" 2>&1 ||
        { cat "$results/build.log" >&2; exit 1; }
}
build native velmora_bench
build windows-x64 VelmoraLauncher VelmoraDLL "${startup_tools[@]}"
build windows-x86 VelmoraLauncher VelmoraLauncherUntranslated VelmoraDLL

echo "Running the benchmarks ($repetitions repetitions each)" >&2
# Random interleaving spreads the repetitions of all benchmarks over the run, so a slow spell of
# the machine does not fall on one benchmark and its yardstick alike.
build/native/bin/velmora_bench --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$results/benchmarks.json" --benchmark_out_format=json >&2

echo "Timing start-ups under Wine ($startup_runs runs of each program)" >&2
source scripts/xvfb.sh
export WINEPREFIX=${VELMORA_BENCH_WINEPREFIX:-$root/build/windows-x64/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d)
cleanup() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    velmora_stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
# Wine takes the display language from LC_ALL when its server starts (LC_ALL=ja_JP.UTF-8 times the
# launcher in Japanese, against the same floor): a server still running keeps its language.
/usr/lib/wine/wineserver -k 2>/dev/null || true
velmora_start_xvfb
cmake/wine-prefix.sh "$WINEPREFIX"
windows_path() { echo "Z:${1//\//\\}"; }
# A store of its own: no real player's settings are read or written.
VELMORA_STORE=$(windows_path "$work/store.ini")
export VELMORA_STORE
# Timed as it ships: stripped, with its core library beside it (the x64 test build carries
# megabytes of debug information that Wine would read at every start). The floor, stripped too,
# sits in the same folder and loads the same core library.
mkdir -p "$work/launcher/ext"
x86_64-w64-mingw32-strip -o "$work/launcher/VelmoraLauncher.exe" \
    "$root/build/windows-x64/bin/VelmoraLauncher.exe"
x86_64-w64-mingw32-strip -o "$work/launcher/ext/VelmoraDLL.dll" \
    "$root/build/windows-x64/bin/ext/VelmoraDLL.dll"
x86_64-w64-mingw32-strip -o "$work/launcher/StartupFloor.exe" "$tools/StartupFloor.exe"
if ! (cd "$work" && /usr/lib/wine/wine64 "$tools/StartupTimer.exe" -n "$startup_runs" -w 2 -p 2 \
    "$(windows_path "$work/launcher/StartupFloor.exe")" \
    "$(windows_path "$work/launcher/VelmoraLauncher.exe")" \
    "$(windows_path "$tools/BareWindow.exe")" \
    >"$results/startup.json" 2>"$work/timer.err" </dev/null 9>&-); then
    cat "$work/timer.err" >&2
    exit 1
fi

echo "Counting the launcher's controller readings (its first one, then 10 s each in front, behind and without a controller)" >&2
if ! (cd "$work" && /usr/lib/wine/wine64 "$tools/PadReadRate.exe" \
    "$(windows_path "$work/launcher/VelmoraLauncher.exe")" 10 \
    >"$results/pad-reads.json" 2>"$work/pad.err" </dev/null 9>&-); then
    cat "$work/pad.err" >&2
    exit 1
fi

python3 - "$results" "$root" "$repetitions" "$startup_runs" "$load" <<'PY'
import json, os, sys

results, root, repetitions, startup_runs, load = sys.argv[1:]
bench = json.load(open(os.path.join(results, "benchmarks.json")))
startup = json.load(open(os.path.join(results, "startup.json")))

to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
medians = {b["run_name"]: b for b in bench["benchmarks"] if b.get("aggregate_name") == "median"}

def ms(name):
    b = medians[name]
    return b["real_time"] * to_ms[b["time_unit"]]

def fmt_ms(value):
    if value < 0.01:
        return f"{value * 1000:.2f} µs"
    return f"{value:#.3g} ms" if value < 100 else f"{value:.0f} ms"

rows = []
def row(figure, measured, target="—", met=None):
    mark = "" if met is None else ("✅" if met else "❌")
    rows.append((figure, measured, target, mark))

row("Map generator: 100,000 trees on 40000², radius 100", fmt_ms(ms("GenerateMap/100000/40000")),
    "≤ 20 ms", ms("GenerateMap/100000/40000") <= 20)
row("Map generator: 1,200 trees on 10000²", fmt_ms(ms("GenerateMap/1200/10000")))
for trees, side, limit in ((1200, 10000, 1.0), (100000, 40000, 25.0)):
    key = f"{trees}/{side}"
    counters = medians[f"RegenerateAndDraw/{key}"]
    picture = f"{int(counters['width'])}×{int(counters['height'])} px"
    total, draw, fill = ms(f"RegenerateAndDraw/{key}"), ms(f"DrawMap/{key}"), ms(f"PlainFill/{side}")
    row(f"Preview, {trees:,} trees on {side}², factor {int(counters['factor'])}: "
        "RegenerateMap + DrawMap", fmt_ms(total), f"≤ {limit:g} ms", total <= limit)
    row(f"… plain fill of the same {picture} picture (yardstick)", fmt_ms(fill))
    row("… (RegenerateMap + DrawMap) / plain fill", f"{total / fill:.1f}×", "≤ 3×", total / fill <= 3)
    row("… DrawMap alone; its ratio to the plain fill", f"{fmt_ms(draw)}; {draw / fill:.1f}×")
fit = ms("FitToScreenHugeMap")
row("FitToScreen, map width 2,147,483,647", fmt_ms(fit), "< 1 ms", fit < 1)
modes = ms("ListDisplayModes10000")
row(f"ListDisplayModes, 10,000 reported modes ({int(medians['ListDisplayModes10000']['entries']):,} listed)",
    fmt_ms(modes), "≤ 2 ms", modes <= 2)
row(f"Decoding the artwork at start: 150 × 300 PNG of {int(medians['DecodeArtwork']['bytes']):,} B (native)",
    fmt_ms(ms("DecodeArtwork")))

x86 = os.path.join(root, "build/windows-x86/bin")
exe = os.path.getsize(os.path.join(x86, "VelmoraLauncher.exe"))
bare = os.path.getsize(os.path.join(x86, "VelmoraLauncherUntranslated.exe"))
dll = os.path.getsize(os.path.join(x86, "ext/VelmoraDLL.dll"))
row("Release VelmoraLauncher.exe without its translations (windows-x86, MinSizeRel, stripped)",
    f"{bare:,} B = {bare / 1024:.1f} KB", "≤ 400 KB (the test fails above 512 KB)",
    bare <= 400 * 1024)
row("… as shipped, with its thirteen translations; what they cost",
    f"{exe:,} B = {exe / 1024:.1f} KB; {exe - bare:,} B", "—", None)
pad = json.load(open(os.path.join(results, "pad-reads.json")))
row("A controller connected before the start: its first reading after the main window appears",
    f"{pad['first_reading_ms']} ms", "≤ about 200 ms", pad["first_reading_ms"] <= 250)
fast, slow = pad["asked_fast_ms"], pad["asked_slow_ms"]
row(f"… then read per second in front: slot 0; the empty slots (timer asked for {fast} ms, "
    f"measured {1000 / max(pad['front'][0], 0.01):.1f} ms)",
    f"{pad['front'][0]:.1f}; " + " / ".join(f"{r:.2f}" for r in pad["front"][1:]),
    "≥ 30; ≤ about 1", pad["front"][0] >= 30 and max(pad["front"][1:]) <= 1.1)
row(f"… with the launcher behind another window: slot 0; the empty slots (asked for {slow} ms)",
    f"{pad['behind'][0]:.2f}; " + " / ".join(f"{r:.2f}" for r in pad["behind"][1:]),
    "≤ about 1", max(pad["behind"]) <= 1.1)
empty = max(pad["none"])
row(f"XInput readings per slot without a controller (slots 0–3, per second; asked for {slow} ms)",
    " / ".join(f"{r:.2f}" for r in pad["none"]), "≤ about 1", empty <= 1.1)
row("Release ext/VelmoraDLL.dll (windows-x86)", f"{dll:,} B = {dll / 1024:.1f} KB")

floor, launcher, bare = startup["programs"]
for program in (floor, launcher, bare):
    # A dialog-class window is a message box (an error at start), not the program's window.
    if program["window_class"] == "#32770":
        sys.exit(f"{program['program']} showed a message box instead of its window")

def quartiles(values):
    s = sorted(values)
    return s[len(s) // 4], s[(3 * len(s)) // 4]

def start_up(program):
    low, high = quartiles(program["startup_ms"])
    return (f"{program['startup_median_ms']:.0f} ms (fastest {program['startup_min_ms']:.0f}, "
            f"middle half {low:.0f}–{high:.0f} ms)")

ratio = launcher["startup_median_ms"] / floor["startup_median_ms"]
# Each round starts both programs back to back: the ratio within a round is less exposed to a
# slow spell of the machine than the ratio of the medians.
paired = sorted(l / f for l, f in zip(launcher["startup_ms"], floor["startup_ms"]))
paired_median = (paired[(len(paired) - 1) // 2] + paired[len(paired) // 2]) / 2
row("Start-up to visible window under Wine: VelmoraLauncher.exe (windows-x64, stripped)", start_up(launcher))
row("… the same start-up by hand in plain Win32, StartupFloor.exe (yardstick)", start_up(floor))
row("… bare one-window Win32 program (for reference)", start_up(bare))
row("… launcher / floor", f"{ratio:.2f}× (median of the rounds' own ratios {paired_median:.2f}×)",
    "≤ 1.05×", ratio <= 1.05)

print("| Figure | Measured | Target | |")
print("|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")
print()
print(f"Medians: benchmarks of {repetitions} repetitions (wall clock, native RelWithDebInfo build), "
      f"start-ups of {startup_runs} alternate runs after 2 warm-ups (Wine, Xvfb, 2 ms polling). "
      f"Load average at the start: {load}.")
PY
