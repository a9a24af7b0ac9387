#!/usr/bin/env bash
# Runs clang-tidy with .clang-tidy's checks over the tree's C++ files, as a build folder
# compiles them (its compile_commands.json); prints each finding and fails if there is one.
#   [JOBS=N] scripts/check_tidy.sh [BUILD_FOLDER]    (default: build, configured by cmake first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [[ ! -f $build/compile_commands.json ]]; then
  echo "tidy check: no $build/compile_commands.json: configure that build first" >&2
  exit 2
fi
run_clang_tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14)
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$run_clang_tidy" -p "$build" -j "${JOBS:-$(nproc)}" -quiet "^$PWD/(src|tests|bench|tools)/" >"$out" 2>&1 || true
sed -i 's/\x1b\[[0-9;]*m//g' "$out"  # it colours its output even into a file
# A finding's report: its line, then the source line and the marker under it.
if grep -q -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$out"; then
  grep -A2 -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$out" >&2
  echo "tidy check: findings above (an intended one takes a NOLINT(check) with its reason)" >&2
  exit 1
fi
echo "tidy check: no findings"
