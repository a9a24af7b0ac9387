#!/usr/bin/env bash
# Builds the smoke program against a web dependency prefix and runs it under node.
#   run.sh PREFIX BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
prefix="$1" build="$2"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release "-DTIDEWISP_WEB_DEPS=$prefix" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
result="$(cd "$build" && node smoke.js)"
echo "$result"
[[ "$result" == "OK" ]]
