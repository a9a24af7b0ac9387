#!/usr/bin/env bash
# Builds the app for the browser into build-web/ and serves it on http://127.0.0.1:PORT
# for a person to open.
#   ./scripts/web.sh               build, then serve on port 8080 (--port N for another)
#   ./scripts/web.sh --build-only  build only: page, manifest, service worker, wasm and
#                                  asset package in build-web/
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port=8080
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port="$2"; shift ;;
    *) echo "usage: $0 [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

./scripts/setup.sh
jobs=$(nproc)
# emcc needs Debian's acorn module, which a Node.js that is not Debian's does not see.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# The libraries, built once into a cache outside the tree.
prefix=$(./scripts/web/deps.sh | tail -n 1)

# The pictures and sounds are made natively by assetgen and packaged as they are.
# A native build set up with a ready assets folder (TIDEWISP_ASSETS_DIR) has none to make.
[[ -f build/CMakeCache.txt ]] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
assets=$(sed -n 's/^TIDEWISP_ASSETS_DIR:PATH=//p' build/CMakeCache.txt)
if [[ -z "$assets" ]]; then
  cmake --build build -j"$jobs" --target assets
  assets="$PWD/build/assets"
fi

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DTIDEWISP_WEB_DEPS="$prefix" \
  -DTIDEWISP_ASSETS_DIR="$assets" >/dev/null
cmake --build build-web -j"$jobs" --target tidewisp

if [[ $serve -eq 1 ]]; then
  echo "Tidewisp: http://127.0.0.1:$port/"
  exec python3 -m http.server --bind 127.0.0.1 --directory build-web "$port"
fi
