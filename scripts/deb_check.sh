#!/usr/bin/env bash
# The Debian package as a family meets it, on a bare Debian 12: `apt install ./tidewisp_*.deb`
# pulls in what it needs and installs; the program starts as a user (a headless script
# run: to the elf's scene, a photo taken), and `apt remove` takes the program and leaves
# the photo in the user's data folder.
#
#   scripts/deb_check.sh PACKAGE.deb [ROOT]
#
# ROOT (default ~/.cache/tidewisp/debian12-root) is a minimal Debian 12 made once by
# debootstrap from Debian's mirror; each run works on a fresh copy of it. Needs root
# (chroot), debootstrap the first time and the network (apt fetches the libraries).
# Exit status: 0 all held, 1 something failed.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 PACKAGE.deb [ROOT]"; exit 1; }
DEB=$(realpath "$1")
BASE=${2:-${XDG_CACHE_HOME:-$HOME/.cache}/tidewisp/debian12-root}
[ "$(id -u)" = 0 ] || { echo "$0: needs root (chroot)"; exit 1; }
if [ ! -d "$BASE" ]; then
    command -v debootstrap >/dev/null || { echo "$0: apt-get install debootstrap"; exit 1; }
    mkdir -p "$(dirname "$BASE")"
    debootstrap --variant=minbase bookworm "$BASE.new" http://deb.debian.org/debian
    mv "$BASE.new" "$BASE"
fi
WORK=$(mktemp -d)
ROOT="$WORK/root"
cleanup() {
    umount "$ROOT/proc" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
cp -a "$BASE" "$ROOT"
mount -t proc proc "$ROOT/proc"
cp /etc/resolv.conf "$ROOT/etc/resolv.conf"
cp "$DEB" "$ROOT/tmp/"
FAILED=0
fail() { echo "FAIL: $*"; FAILED=1; }
pass() { echo "ok: $*"; }
inRoot() { chroot "$ROOT" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
asKid() { chroot --userspec=kid:kid "$ROOT" env -i PATH=/usr/bin:/bin HOME=/home/kid "$@"; }

inRoot apt-get update -q >"$WORK/update.log" 2>&1 || { tail "$WORK/update.log"; exit 1; }
if inRoot apt-get install -y -q "/tmp/$(basename "$DEB")" >"$WORK/install.log" 2>&1; then
    pass "apt install: $(grep -c '^Setting up' "$WORK/install.log") packages set up"
else
    tail -n 20 "$WORK/install.log"
    fail "apt install failed"
fi

inRoot useradd -m kid
cat >"$ROOT/tmp/walk.txt" <<'WALK'
open game_elfen {"char":"elfe_01","path":"images/game_tidewisp/select_char/elfen_181.png","type":"elfe","sceneIndex":6,"isUnderwater":false}
wait 3000
tap #scene_button
wait 3000
tap #photo_button
wait 3000
expect screen game_elfen
WALK
chmod 644 "$ROOT/tmp/walk.txt"
if asKid tidewisp --version >"$WORK/version" 2>&1; then pass "tidewisp --version: $(cat "$WORK/version")"
else fail "tidewisp --version: $(cat "$WORK/version")"; fi
if asKid tidewisp --script /tmp/walk.txt >"$WORK/run.log" 2>&1 && grep -q "capture Gallery/meer/" "$WORK/run.log"; then
    pass "the installed program runs as a user: $(grep 'capture Gallery' "$WORK/run.log")"
else
    tail -n 20 "$WORK/run.log"
    fail "the installed program did not run its script to a photo"
fi
PHOTOS="$ROOT/home/kid/.local/share/tidewisp/Gallery/meer"
before=$(ls "$PHOTOS" 2>/dev/null | wc -l)

if inRoot apt-get remove -y -q tidewisp >"$WORK/remove.log" 2>&1 && [ ! -e "$ROOT/usr/bin/tidewisp" ] &&
    [ ! -e "$ROOT/usr/share/tidewisp" ]; then
    pass "apt remove: the program and its assets are gone"
else
    tail -n 20 "$WORK/remove.log"
    fail "apt remove left the program or failed"
fi
after=$(ls "$PHOTOS" 2>/dev/null | wc -l)
[ "$before" -ge 1 ] && [ "$after" = "$before" ] && pass "the child's photos stay: $after in ~/.local/share/tidewisp" ||
    fail "photos before the removal $before, after $after"
exit $FAILED
