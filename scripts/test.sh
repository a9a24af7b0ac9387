#!/usr/bin/env bash
# Checks the format, builds the normal and the sanitizer configuration (warnings are
# errors), runs every test in both and clang-tidy over the tree, then the browser build
# and its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/check_format.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDEWISP_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
# clang-tidy's bugprone and performance checks over what the normal build compiles.
./scripts/check_tidy.sh build
# The sanitizer build reuses the assets of the normal build.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTIDEWISP_SANITIZE=ON -DTIDEWISP_BUILD_BENCH=OFF \
  -DTIDEWISP_WERROR=ON -DTIDEWISP_ASSETS_DIR="$PWD/build/assets" >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j"$jobs")
# A short soak of random play under the sanitizers: a few seeds, each on its own device.
python3 tools/soak/run.py --binary build-asan/tidewisp --seeds 4 --events 20000 --jobs "$jobs" \
  --timeout 600 --shrink-seconds 120 --out build-asan/soak
# The browser build, and its tests in Debian's Chromium against the page on 127.0.0.1
# (the screenshot test compares with the normal build's program).
./scripts/web.sh --build-only
(cd tests/web && npm ci --no-audit --no-fund && npm test)
