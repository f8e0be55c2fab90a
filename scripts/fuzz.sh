#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang, libFuzzer, AddressSanitizer, UBSan) in build/fuzz and
# runs them from their seed corpora in fuzz/corpus/<target>.
#   scripts/fuzz.sh smoke [target...]  a fixed small number of inputs each (seconds in total);
#                                      exits non-zero on any crash or mismatch
#   scripts/fuzz.sh long [target...]   1,000,000 inputs each (FUZZ_RUNS overrides), going on after
#                                      a finding (up to 5 per target); prints inputs, crashes and
#                                      mismatches per target. Findings land in
#                                      build/fuzz/findings/<target>/, the grown corpus in
#                                      build/fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="$root/build/fuzz"
mode=${1:-}
shift || true

case "$mode" in
smoke | long) ;;
*)
    echo "usage: $0 smoke|long [target...]" >&2
    exit 64
    ;;
esac

# libFuzzer and the sanitizer runtimes come with libclang-rt-14-dev.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
    scripts/install-deps.sh
fi

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
# The targets, each with the longest input it reads and its smoke run's inputs, as
# fuzz/CMakeLists.txt declares them.
all_targets=()
declare -A max_len smoke_runs
while read -r name length runs; do
    all_targets+=("$name")
    max_len[$name]=$length
    smoke_runs[$name]=$runs
done <"$build/fuzz-targets.txt"
targets=("${all_targets[@]}")
[ $# -eq 0 ] || targets=("$@")
for t in "${targets[@]}"; do
    if [ -z "${max_len[$t]:-}" ]; then
        echo "$0: no target $t; the targets: ${all_targets[*]}" >&2
        exit 64
    fi
done
cmake --build "$build" -j "$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}") >/dev/null

# The time one input may take before it counts as a hang (a finding too).
common=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1)

# Fields of a finished run's log.
executed() { grep -a '^stat::number_of_executed_units:' "$1" | tail -1 | awk '{print $2}'; }
is_mismatch() { grep -aq '^MISMATCH: ' "$1"; }

if [ "$mode" = smoke ]; then
    status=0
    for t in "${targets[@]}"; do
        work="$build/smoke/$t"
        rm -rf "$work" && mkdir -p "$work"
        log="$work.log"
        # A fixed seed: the same inputs on every run, so a red smoke run reproduces.
        if "$build/bin/fuzz_$t" "${common[@]}" -seed=1 -runs="${smoke_runs[$t]}" \
            -max_len="${max_len[$t]}" -artifact_prefix="$work/" "$work" "fuzz/corpus/$t" \
            >"$log" 2>&1; then
            echo "fuzz smoke $t: $(executed "$log") inputs, ok"
        else
            status=1
            kind=crash
            is_mismatch "$log" && kind=mismatch
            echo "fuzz smoke $t: $kind after $(executed "$log") inputs; log: $log" >&2
            grep -a -m3 -E '^MISMATCH|^  |ERROR: ' "$log" >&2 || true
        fi
    done
    exit $status
fi

total_runs=${FUZZ_RUNS:-1000000}
max_findings=5
printf '%-14s %10s %8s %11s %8s\n' target inputs crashes mismatches seconds
summary_status=0
for t in "${targets[@]}"; do
    corpus="$build/corpus/$t"
    findings="$build/findings/$t"
    mkdir -p "$corpus" "$findings"
    inputs=0 crashes=0 mismatches=0 part=0
    started=$SECONDS
    while [ "$inputs" -lt "$total_runs" ] && [ $((crashes + mismatches)) -lt $max_findings ]; do
        part=$((part + 1))
        log="$findings/run-$part.log"
        rc=0
        "$build/bin/fuzz_$t" "${common[@]}" -runs=$((total_runs - inputs)) \
            -max_len="${max_len[$t]}" -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$t" \
            >"$log" 2>&1 || rc=$?
        done_now=$(executed "$log")
        inputs=$((inputs + ${done_now:-0}))
        if [ "$rc" -eq 0 ]; then
            rm -f "$log"
            break
        fi
        if is_mismatch "$log"; then
            mismatches=$((mismatches + 1))
        else
            crashes=$((crashes + 1))
        fi
        # A run that died before running anything would loop forever.
        [ "${done_now:-0}" -gt 0 ] || break
    done
    [ $((crashes + mismatches)) -eq 0 ] || summary_status=1
    printf '%-14s %10d %8d %11d %8d\n' "$t" "$inputs" "$crashes" "$mismatches" $((SECONDS - started))
done
exit $summary_status
