#!/usr/bin/env bash
# Fails, naming each file, when a tracked C++ source differs from what clang-format makes of it
# with the repository's .clang-format. `scripts/check-format.sh --fix` formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${sources[@]}"
    exit 0
fi
# One clang-format for all files; each difference is reported as "file:line:col: error: ...".
if ! report=$(clang-format --dry-run --Werror "${sources[@]}" 2>&1); then
    echo "Not formatted with .clang-format:" >&2
    grep -oE '^[^: ]+\.(cpp|h):' <<<"$report" | sort -u | sed 's/:$//; s/^/  /' >&2 || echo "$report" >&2
    echo "Run scripts/check-format.sh --fix and look at the change." >&2
    exit 1
fi
echo "Formatting: ${#sources[@]} sources as .clang-format wants them"
