#!/usr/bin/env bash
# Builds the app and starts it in a window; extra arguments go to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The app and what it needs (its libraries, the assets); the tests and benchmarks wait for
# scripts/test.sh and scripts/bench.sh.
cmake --build build -j"$(nproc)" --target tidewisp
exec ./build/tidewisp "$@"
