#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as .clang-format says; prints each
# slip and fails if there is one. With --fix, formats those files in place instead.
#   scripts/check_format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if [[ ${1:-} == --fix ]]; then
  "$clang_format" -i "${files[@]}"
  exit 0
fi
if ! "$clang_format" --dry-run --Werror "${files[@]}"; then
  echo "format check: the files above differ from .clang-format (scripts/check_format.sh --fix formats them)" >&2
  exit 1
fi
echo "format check: ${#files[@]} files formatted"
