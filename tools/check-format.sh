#!/usr/bin/env bash
# Fails when clang-format would change a C++ source or header of the tree, and names the file
# and line. With --fix it formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

# One version, so that every machine agrees on what "formatted" means.
format=$(command -v clang-format-14 || true)
if [[ -z $format ]]; then
    echo "clang-format-14 is missing: run tools/install-deps.sh" >&2
    exit 1
fi

mapfile -d '' files < <(find src tests bench fuzz tools -type f \( -name '*.cpp' -o -name '*.h' \) \
    -print0 | sort -z)
if [[ ${1:-} == --fix ]]; then
    exec "$format" -i "${files[@]}"
fi
if ! "$format" --dry-run --Werror "${files[@]}"; then
    echo "Some files are not formatted: tools/check-format.sh --fix formats them." >&2
    exit 1
fi
echo "${#files[@]} files formatted as .clang-format asks"
