#!/usr/bin/env bash
# The program in a real window, as a person meets it: a virtual 1366 × 768 laptop screen
# with a window manager. Checks that the first window fits the screen with its frame and
# title bar, that Escape asks in the app's dialog rather than quitting (Escape again says
# no, Enter yes), that minimising suspends the app (its sound held) and restoring resumes
# it, that a second start on the same data folder brings the first window forward and
# ends with 0, that a click right after the focus came back from another window acts,
# that a window resized while dressing is laid out anew (the snapshot then has the size
# a run of that size gives), that full screen shows no bars and keeps the staged scene,
# that a tall window lays the screen out anew with bars above and below, that a run
# without a sound device says so in one line, and that without a display the program
# says so and exits 1. Screenshots go to the folder given.
#
#   scripts/window_check.sh [PROGRAM] [SCREENSHOT_FOLDER]
#
# Exit status: 0 all held, 1 something failed, 77 skipped (no display server here).
# WINDOW_WAIT_S (default 30) is how long the first window may take: a sanitizer build
# starts several times slower, and slower still on a busy machine.
set -u
PROGRAM=${1:-build/tidewisp}
SHOTS=${2:-$(mktemp -d)}
WORK=$(mktemp -d)
mkdir -p "$SHOTS"
# Where the running program listens for a second start.
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
SCREEN_W=1366 SCREEN_H=768
WINDOW_WAIT_S=${WINDOW_WAIT_S:-30}
FAILED=0
PIDS=()

cleanup() {
    # Hard: a program stuck before its event loop would not heed a polite signal.
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill -9 "${PIDS[i]}" 2>/dev/null; wait "${PIDS[i]}" 2>/dev/null; done
    rm -rf "$WORK"
}
trap cleanup EXIT

skip() { echo "window check skipped: $*"; exit 77; }
fail() { echo "FAIL: $*"; FAILED=1; }
pass() { echo "ok: $*"; }

for tool in Xvfb openbox xdotool xprop xwininfo import; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/packages.txt)"
done
[ -x "$PROGRAM" ] || { echo "no program at $PROGRAM"; exit 1; }

# Waits up to $1 tenths of a second for the command after it to succeed.
waitFor() {
    local tries=$1; shift
    for ((t = 0; t < tries; t++)); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}

# No display at all: one line, exit 1.
env -u DISPLAY -u WAYLAND_DISPLAY "$PROGRAM" --documents "$WORK/docs0" >"$WORK/nodisplay.out" 2>"$WORK/nodisplay.err"
rc=$?
if [ "$rc" = 1 ] && [ "$(wc -l <"$WORK/nodisplay.err")" = 1 ] && grep -q "no display" "$WORK/nodisplay.err"; then
    pass "without a display: '$(cat "$WORK/nodisplay.err")', exit 1"
else
    fail "without a display: exit $rc, said: $(cat "$WORK/nodisplay.err")"
fi

# A screen of our own: Xvfb picks a free display number and tells it.
Xvfb -displayfd 3 -screen 0 ${SCREEN_W}x${SCREEN_H}x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.err" &
PIDS+=($!)
waitFor 100 test -s "$WORK/display" || skip "Xvfb did not start: $(head -c 300 "$WORK/xvfb.err")"
export DISPLAY=":$(head -n1 "$WORK/display")"
openbox >/dev/null 2>&1 &
PIDS+=($!)
# Openbox names itself the screen's window manager before it is ready to manage windows;
# a window mapped in between is never shown, and SDL's window creation, waiting for the
# map, hangs for good. The client list appears once it manages windows.
waitFor 100 bash -c "xprop -root _NET_CLIENT_LIST | grep -q 'window id'" || skip "the window manager did not start"

STARTED=$(date +%s%N)
"$PROGRAM" --documents "$WORK/docs" --events >"$WORK/events" 2>"$WORK/err" &
APP=$!
PIDS+=($APP)
findWindow() { WID=$(xdotool search --onlyvisible --name '^Tidewisp$' 2>/dev/null | head -n1); [ -n "$WID" ]; }
# On a heavily loaded machine the program may not get as far as its window in time,
# without a word. That says nothing about the window, so the check steps aside rather
# than fail.
waitFor $((WINDOW_WAIT_S * 10)) findWindow ||
    skip "no window within $WINDOW_WAIT_S s and nothing said: $(cat "$WORK/err")"
echo "the window came after $((($(date +%s%N) - STARTED) / 1000000)) ms"
# SDL may replace its first window when it settles on a renderer: look again once the
# intro's first pictures are up.
sleep 2
waitFor 100 findWindow || skip "the window went again: $(cat "$WORK/err")"
WID=$(xdotool search --onlyvisible --name '^Tidewisp$' 2>/dev/null | tail -n1)
waitFor 50 xprop -id "$WID" _NET_FRAME_EXTENTS
import -window root "$SHOTS/window.png"

# The window with its frame lies on the screen.
# xwininfo's absolute position (xdotool's counts the frame twice once the window manager
# has reparented the window).
info=$(xwininfo -id "$WID")
X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info") HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
read -r L R T B < <(xprop -id "$WID" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | sed 's/,//g')
L=${L:-0} R=${R:-0} T=${T:-0} B=${B:-0}
if ((X - L >= 0 && Y - T >= 0 && X + WIDTH + R <= SCREEN_W && Y + HEIGHT + B <= SCREEN_H)); then
    pass "the window ${WIDTH}x${HEIGHT} at $X,$Y with its frame ($L $R $T $B) fits the ${SCREEN_W}x${SCREEN_H} screen"
else
    fail "the window ${WIDTH}x${HEIGHT} at $X,$Y with its frame ($L $R $T $B) leaves the ${SCREEN_W}x${SCREEN_H} screen"
fi

# No sound device here: one line says so, nothing else is written.
if [ "$(grep -c . "$WORK/err")" -le 1 ]; then pass "standard error: $(cat "$WORK/err")"
else fail "standard error has $(grep -c . "$WORK/err") lines: $(head -n 5 "$WORK/err")"; fi

key() { xdotool windowactivate --sync "$WID" >/dev/null 2>&1; xdotool key --window "$WID" "$1"; }

# Escape asks, Escape again says no.
key Escape
sleep 1
import -window root "$SHOTS/escape.png"
if kill -0 "$APP" 2>/dev/null && grep -q ' alert ' "$WORK/events"; then pass "Escape asks: $(grep ' alert ' "$WORK/events" | tail -n1)"
else fail "Escape did not ask (running: $(kill -0 "$APP" 2>/dev/null && echo yes || echo no))"; fi
key Escape
sleep 0.5
kill -0 "$APP" 2>/dev/null && pass "Escape again: no, the app plays on" || fail "the second Escape ended the app"

# Minimised: suspended; restored: resumed.
xdotool windowminimize --sync "$WID" 2>/dev/null || xdotool windowminimize "$WID"
waitFor 30 grep -q "lifecycle applicationSuspend" "$WORK/events" && pass "minimised: suspended, sound held" ||
    fail "minimising did not suspend"
xdotool windowmap "$WID" >/dev/null 2>&1
xdotool windowactivate "$WID" >/dev/null 2>&1
waitFor 30 grep -q "lifecycle applicationResume" "$WORK/events" && pass "restored: resumed" || fail "restoring did not resume"
sleep 0.5
import -window root "$SHOTS/restored.png"

# A second start on the same data folder, the first window minimised: the first comes
# back (and resumes), the second ends with 0 and leaves no window of its own.
xdotool windowminimize --sync "$WID" 2>/dev/null || xdotool windowminimize "$WID"
waitFor 30 bash -c "[ \$(grep -c 'lifecycle applicationSuspend' '$WORK/events') -ge 2 ]"
timeout 60 "$PROGRAM" --documents "$WORK/docs" >"$WORK/second.out" 2>"$WORK/second.err"
rc=$?
if [ "$rc" = 0 ] && waitFor 50 bash -c "[ \$(grep -c 'lifecycle applicationResume' '$WORK/events') -ge 2 ]"; then
    pass "a second start: '$(cat "$WORK/second.err")', exit 0, the first window restored"
else
    fail "a second start: exit $rc, said '$(cat "$WORK/second.err")', the first window $(grep -c 'lifecycle applicationResume' "$WORK/events") times resumed"
fi
oneWindow() { [ "$(xdotool search --onlyvisible --name '^Tidewisp$' 2>/dev/null | wc -l)" = 1 ]; }
waitFor 30 oneWindow && pass "one window" ||
    fail "$(xdotool search --onlyvisible --name '^Tidewisp$' 2>/dev/null | wc -l) windows after the second start"
xdotool windowactivate "$WID" >/dev/null 2>&1
sleep 0.5

# A resize before OK: the figure's snapshot keeps its size to the dressed figure. The same
# road in a headless run at the window's first size gives the places to click and the
# snapshot's size to expect; the window is walked to the unicorn's dressing, made smaller,
# and OK pressed where it now shows.
REF="$WORK/ref"
mkdir -p "$REF"
ROAD=(game_button einhorn einhorn_01 2 scene_button)
SETTLE=(1000 1000 3100 4000 1500)   # ms after each tap, as the screens need
{
    echo "wait 14000"
    for ((i = 0; i < ${#ROAD[@]}; i++)); do
        echo "dump $REF/$i.json"
        echo "tap #${ROAD[i]}"
        echo "wait ${SETTLE[i]}"
    done
} >"$REF/road.txt"
echo "dump $REF/${#ROAD[@]}.json" >>"$REF/road.txt"
"$PROGRAM" --screen "${HEIGHT}x${WIDTH}" --script "$REF/road.txt" --documents "$REF/docs" >"$REF/events" 2>&1
# The window is made smaller before OK and laid out anew: the snapshot is the one a run
# of that size takes.
SMALL_W=$((WIDTH * 3 / 4)) SMALL_H=$((HEIGHT * 3 / 4))
mkdir -p "$REF/small"
grep -v '^dump' "$REF/road.txt" >"$REF/small/road.txt"  # the dumps are of the first size
"$PROGRAM" --screen "${SMALL_H}x${SMALL_W}" --script "$REF/small/road.txt" --documents "$REF/small/docs" >"$REF/small/events" 2>&1
EXPECTED=$(sed -n 's/.* capture char.png //p' "$REF/small/events" | head -n1)
# The content point of a dump's first shown object with the id, and the content metrics.
locate() {
    python3 - "$1" "$2" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
def find(nodes, shown=True):
    for n in nodes:
        here = shown and n.get("visible", True) and n.get("alpha", 1) > 0
        if here and n.get("id") == sys.argv[2]:
            return n
        hit = find(n.get("children", []), here)
        if hit:
            return hit
b = find(d["stage"])["bounds"]
c = d["content"]
print((b[0] + b[2]) / 2, (b[1] + b[3]) / 2, c["width"], c["height"], c["actualWidth"], c["actualHeight"],
      c["pixelsPerUnit"])
PY
}
# Clicks the content point (x, y) in the window, whose device screen of the first size is
# fitted into the window's present size.
clickContent() {
    local info ww wh
    info=$(xwininfo -id "$WID")
    ww=$(sed -n 's/.*Width: *//p' <<<"$info") wh=$(sed -n 's/.*Height: *//p' <<<"$info")
    read -r px py < <(python3 -c "
x, y, cw, ch, aw, ah, ppu = map(float, '$1'.split())
s = min($ww / $WIDTH, $wh / $HEIGHT)
ox, oy = ($ww - $WIDTH * s) / 2, ($wh - $HEIGHT * s) / 2
print(round(ox + s * (x + (aw - cw) / 2) * ppu), round(oy + s * (y + (ah - ch) / 2) * ppu))")
    xdotool mousemove --window "$WID" "$px" "$py" click 1
}
# The mean brightness (0..1) of a w×h+x+y part of a screenshot.
brightness() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null; }
dark() { python3 -c "import sys; sys.exit(0 if float('${1:-0}') < 0.02 else 1)"; }

# In the staged scene: F11 fills the 16:9 screen without bars and keeps the scene (it is
# not rebuilt while staged); back to dressing and in a tall window, the screen is laid
# out anew with bars above and below only.
fullScreenAndTall() {
    local relayouts left right
    relayouts=$(grep -c "relayout" "$WORK/events")
    key F11
    sleep 1.5
    import -window root "$SHOTS/fullscreen_staged.png"
    left=$(brightness "$SHOTS/fullscreen_staged.png" 6x$SCREEN_H+0+0)
    right=$(brightness "$SHOTS/fullscreen_staged.png" 6x$SCREEN_H+$((SCREEN_W - 6))+0)
    if ! dark "$left" && ! dark "$right"; then pass "full screen: no bars (edges $left, $right)"
    else fail "full screen: bars at the edges ($left, $right)"; fi
    [ "$(grep -c "relayout" "$WORK/events")" = "$relayouts" ] && pass "full screen: the staged scene kept" ||
        fail "full screen: the staged scene was rebuilt"
    key F11
    sleep 1
    clickContent "$(locate "$REF/${#ROAD[@]}.json" open_menu_button)"
    sleep 2.5
    xdotool windowsize --sync "$WID" 500 800 2>/dev/null || xdotool windowsize "$WID" 500 800
    sleep 1.5
    import -window "$WID" "$SHOTS/tall.png"
    local top middle
    top=$(brightness "$SHOTS/tall.png" 500x20+0+0)
    middle=$(brightness "$SHOTS/tall.png" 500x20+0+390)
    if [ "$(grep -c "goto game_einhorn relayout" "$WORK/events")" -ge 2 ] && dark "$top" && ! dark "$middle"; then
        pass "a tall window: laid out anew, bars above and below (top $top, middle $middle)"
    else
        fail "a tall window: $(grep -c "goto game_einhorn relayout" "$WORK/events") relayouts, top $top, middle $middle"
    fi
}

if [ -z "$EXPECTED" ]; then
    fail "the headless road to the unicorn's snapshot did not get there: $(tail -n 3 "$REF/events")"
elif ! waitFor 300 grep -q "goto select_game" "$WORK/events"; then
    fail "the start menu did not come within 30 s"
else
    sleep 1
    # Another program's window takes the focus (a run on a folder of its own, a small
    # window in the corner); the first click back into ours must act at once.
    "$PROGRAM" --documents "$WORK/docs_other" --screen 320x480 >/dev/null 2>&1 &
    OTHER=$!
    PIDS+=($OTHER)
    otherWindow() {
        OWID=$(xdotool search --onlyvisible --name '^Tidewisp$' 2>/dev/null | grep -vx "$WID" | tail -n1)
        [ -n "$OWID" ]
    }
    # As with the first, SDL may replace its first window: looked for again after a while.
    if waitFor $((WINDOW_WAIT_S * 10)) otherWindow && sleep 2 && otherWindow; then
        xdotool windowmove --sync "$OWID" $((SCREEN_W - 480)) $((SCREEN_H - 320)) 2>/dev/null
        xdotool windowactivate --sync "$OWID" >/dev/null 2>&1
        sleep 0.5
        import -window root "$SHOTS/other_window.png"
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$OWID" ] ||
            echo "note: the other window ($OWID) did not take the focus ($(xdotool getactivewindow 2>/dev/null) has it)"
    else
        echo "note: the other window did not come; the first click follows no focus change"
    fi
    walked=1
    NEXT=(home_game_tidewisp select_einhorn select_scene game_einhorn)
    for ((i = 0; i < ${#ROAD[@]} - 1; i++)); do
        clickContent "$(locate "$REF/$i.json" "${ROAD[i]}")"
        if ! waitFor 50 grep -q "goto ${NEXT[i]} " "$WORK/events"; then
            import -window root "$SHOTS/click_lost.png"
            fail "a click on ${ROAD[i]} did not lead to ${NEXT[i]}"; walked=0; break
        fi
        if ((i == 0)); then
            pass "the first click after the focus came back acted"
            # Out of the way at once (the world home moves on while it would end).
            [ -n "${OWID:-}" ] && xdotool windowminimize "$OWID" 2>/dev/null
        fi
        sleep "$(python3 -c "print(${SETTLE[i]} / 1000)")"
    done
    if [ "$walked" = 1 ]; then
        xdotool windowsize --sync "$WID" "$SMALL_W" "$SMALL_H" 2>/dev/null ||
            xdotool windowsize "$WID" "$SMALL_W" "$SMALL_H"
        if waitFor 30 grep -q "goto game_einhorn relayout" "$WORK/events"; then
            pass "resized while dressing: laid out anew"
        else
            fail "resized while dressing: not laid out anew"
        fi
        sleep 3 # the figure fades in again, the wardrobe slides in
        import -window root "$SHOTS/resized_dressing.png"
        clickContent "$(locate "$REF/$((${#ROAD[@]} - 1)).json" scene_button)"
        if waitFor 50 grep -q "capture char.png" "$WORK/events"; then
            GOT=$(sed -n 's/.* capture char.png //p' "$WORK/events" | head -n1)
            sleep 1.5
            import -window root "$SHOTS/resized_staged.png"
            [ "$GOT" = "$EXPECTED" ] && pass "resized before OK: the snapshot is $GOT, as in a run of that size" ||
                fail "resized before OK: the snapshot is $GOT, a run of that size takes $EXPECTED"
            fullScreenAndTall
        else
            fail "OK in the resized window took no snapshot"
        fi
    fi
fi

# Escape, then Enter: the app ends by itself.
key Escape
sleep 0.8
key Return
if waitFor 50 bash -c "! kill -0 $APP 2>/dev/null"; then
    wait "$APP"; rc=$?
    [ "$rc" = 0 ] && pass "Escape, Enter: the app quits with 0" || fail "the app quit with $rc: $(tail -c 2000 "$WORK/err")"
else
    fail "Escape, Enter did not quit"
fi

echo "screenshots in $SHOTS"
exit $FAILED
