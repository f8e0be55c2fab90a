#!/usr/bin/env bash
# Usage (GCC's -wrapper): link-through-lld.sh LD_LLD PROGRAM ARGUMENTS...
#
# GCC's driver runs each program of a link through this script. The linker step (collect2, which
# would run GNU ld) goes to lld in its MinGW mode, with the very arguments the driver gives GNU ld:
# on PE, GNU ld keeps every .eh_frame and with it every function that has unwind data, so
# --gc-sections removes almost nothing; lld removes an unreferenced function together with its
# unwind data. Debian's mingw-w64 GCC is built with a fixed linker, so -fuse-ld=lld would be
# ignored without a word.
#
# Two arguments change on the way: the LTO plugin's options go (nothing is compiled for LTO, and
# lld cannot load GCC's plugin), and --push-state/--pop-state, which lld lacks, become the
# --whole-archive/--no-whole-archive they stand for (CMake wraps whole archives in them).
set -euo pipefail
ld_lld=$1
program=$2
shift 2
if [[ ${program##*/} != collect2 ]]; then
    exec "$program" "$@"
fi
args=()
whole=0
saved=()
while (($#)); do
    case $1 in
    -plugin) shift ;;
    -plugin-opt=*) ;;
    --push-state) saved+=("$whole") ;;
    --pop-state)
        if [ ${#saved[@]} -eq 0 ]; then
            echo "link-through-lld.sh: --pop-state without --push-state" >&2
            exit 1
        fi
        restore=${saved[-1]}
        unset 'saved[-1]'
        if [ "$restore" != "$whole" ]; then
            whole=$restore
            args+=("$([ "$whole" = 1 ] && echo --whole-archive || echo --no-whole-archive)")
        fi
        ;;
    --whole-archive) whole=1 && args+=("$1") ;;
    --no-whole-archive) whole=0 && args+=("$1") ;;
    *) args+=("$1") ;;
    esac
    shift
done
exec "$ld_lld" "${args[@]}"
