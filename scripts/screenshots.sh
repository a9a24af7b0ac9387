#!/usr/bin/env bash
# The software centres' screenshots, made by the program's own script runner at a 16:9
# desktop size: the start menu, dressing, the staged scene and the gallery. Publish them
# where the AppStream description's <screenshots> can name them (it takes web addresses).
#
#   scripts/screenshots.sh [PROGRAM] [FOLDER]     (default: build/tidewisp, build/screenshots)
set -eu
PROGRAM=${1:-build/tidewisp}
OUT=${2:-build/screenshots}
mkdir -p "$OUT"
OUT=$(realpath "$OUT")
DOCS=$(mktemp -d)
trap 'rm -rf "$DOCS"' EXIT
cat >"$DOCS/walk.txt" <<WALK
wait 14000
screenshot $OUT/1-start.png
open game_einhorn {"char":"einhorn_01","path":"images/game_tidewisp/select_char/elfen_185.png","type":"einhorn","sceneIndex":2,"isUnderwater":false}
wait 3000
screenshot $OUT/2-dressing.png
tap #scene_button
wait 3000
screenshot $OUT/3-staged.png
tap #photo_button
wait 3000
open gallery
wait 3000
screenshot $OUT/4-gallery.png
WALK
"$PROGRAM" --lang en_US --screen 1080x1920 --documents "$DOCS/docs" --script "$DOCS/walk.txt" >/dev/null
ls "$OUT"
