#!/usr/bin/env bash
# Crash soak of the settings store: starts a writer that saves the store in a loop through the
# core library's INI_WriteInt, kills it with SIGKILL at a random moment, and checks what is on
# disk: the store must be exactly the file after some number of saves (never torn, every foreign
# line kept), at least as far as the last save the writer saw succeed. Repeats KILLS times
# (default 1000), each writer going on from what the last one left.
#   scripts/soak-store.sh [kills]
# Prints kills, corrupt files and lost values; exits non-zero when any file was corrupt or a
# value lost. Works in build/fuzz-soak/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
kills=${1:-1000}
build="$root/build/fuzz"
work="$root/build/fuzz-soak"

if ! command -v clang++ >/dev/null; then
    scripts/install-deps.sh
fi
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)" --target store_soak_writer store_soak_check >/dev/null
writer="$build/bin/store_soak_writer"
check="$build/bin/store_soak_check"

rm -rf "$work" && mkdir -p "$work"
store="$work/Velmora.ini"
acknowledged="$work/acknowledged"
"$check" --init "$store" "$acknowledged"

corrupt=0 lost=0 midsave=0 failed_writers=0 saves=0
# A writer saves in a loop until it is killed: an interrupted soak (Ctrl-C, a kill of this
# script) must not leave one running.
pid=
stop_writer() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
}
trap stop_writer EXIT
trap 'stop_writer; trap - INT; kill -INT $$' INT
trap 'stop_writer; exit 143' TERM
for ((i = 1; i <= kills; i++)); do
    "$writer" "$store" "$acknowledged" 2>>"$work/writer.log" &
    pid=$!
    # 0 to 59 ms: from before the writer's first save to well into its loop.
    sleep "0.0$(printf '%02d' $((RANDOM % 60)))"
    kill -KILL "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$?
    pid=
    # 137: killed as meant; anything else is a writer that stopped on its own (a failed save).
    [ "$status" -eq 137 ] || failed_writers=$((failed_writers + 1))

    result=$("$check" "$store" "$acknowledged" || true)
    case "$result" in
    ok*)
        read -r _ saves temporary <<<"$result"
        midsave=$((midsave + temporary))
        ;;
    corrupt)
        corrupt=$((corrupt + 1))
        cp "$store" "$work/corrupt-$i.ini"
        "$check" --init "$store" "$acknowledged" # start over from a whole file
        ;;
    ahead*)
        echo "kill $i: $result (the soak's own bookkeeping is wrong)" >&2
        exit 2
        ;;
    lost*)
        read -r _ saves keys <<<"$result"
        lost=$((lost + keys))
        echo "kill $i: the store holds $saves saves, the writer saw $(tr -d ' ' <"$acknowledged")" \
            >>"$work/lost.log"
        echo "$saves" >"$acknowledged"
        ;;
    esac
done

echo "store soak: kills $kills, corrupt files $corrupt, lost values $lost"
echo "  saves in the store at the end $saves, kills in the middle of a save (temporary file left) $midsave," \
    "writers that stopped on their own $failed_writers"
[ "$corrupt" -eq 0 ] && [ "$lost" -eq 0 ] && [ "$failed_writers" -eq 0 ]
