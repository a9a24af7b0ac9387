#!/usr/bin/env bash
# Builds and runs every benchmark and prints their results as one table.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
for b in build/bench/*_bench; do
  [[ -x "$b" ]] || continue
  echo "== $(basename "$b")"
  color=false; [[ -t 1 ]] && color=true
  "$b" --benchmark_counters_tabular=true --benchmark_color="$color" "$@"
done
# The browser build, measured in Chromium.
echo "== web_bench"
./scripts/web.sh --build-only >/dev/null
(cd tests/web && npm ci --no-audit --no-fund >/dev/null)
node bench/web/web_bench.mjs
