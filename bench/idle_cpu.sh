#!/usr/bin/env bash
# The idle start menu's cost in a real window: the program on a virtual screen with a
# window manager, left alone on the start menu, its CPU time (user + system, every
# thread, from /proc) over SECONDS (default 30), as a share of one core, and the X
# server's beside it (it takes what the window puts on the screen). As it draws by default
# (on Xvfb there is no GPU: the own painter into the window's surface), through the OpenGL
# renderer (on Xvfb that is Mesa's software GL) and through SDL's software renderer, so that
# what each costs shows apart; then minimised.
#
#   bench/idle_cpu.sh [PROGRAM] [SECONDS]
set -u
PROGRAM=${1:-build/tidewisp}
SECONDS_IDLE=${2:-30}
WORK=$(mktemp -d)
PIDS=()
cleanup() {
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null; wait "${PIDS[i]}" 2>/dev/null; done
    rm -rf "$WORK"
}
trap cleanup EXIT
for tool in Xvfb openbox xprop xdotool; do command -v "$tool" >/dev/null || { echo "idle: $tool missing"; exit 77; }; done
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
PIDS+=($!)
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$WORK/display")"
openbox >/dev/null 2>&1 &
PIDS+=($!)
for _ in $(seq 100); do xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
measure() {  # $1: label, $2: "min" to minimise the window first; the rest: environment
    local label=$1 how=$2; shift 2
    env "$@" "$PROGRAM" --documents "$WORK/docs-$label" >/dev/null 2>&1 &
    local app=$!
    sleep 18  # intro (5 s) and landing picture (8 s) to the start menu, with room to start
    if [ "$how" = min ]; then
        # SDL may have made and replaced a first window: the last one found is the one shown.
        xdotool windowminimize "$(xdotool search --onlyvisible --name '^Tidewisp$' | tail -n1)" >/dev/null 2>&1
        sleep 1
    fi
    local c0 x0 t0 c1 x1 t1
    c0=$(cpu $app); x0=$(cpu "${PIDS[0]}"); t0=$(date +%s%N)
    sleep "$SECONDS_IDLE"
    c1=$(cpu $app); x1=$(cpu "${PIDS[0]}"); t1=$(date +%s%N)
    kill $app; wait $app 2>/dev/null
    awk -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v k="$ticks" -v t=$((t1 - t0)) -v l="$label" \
        'BEGIN { s = k * t / 1e9; printf "idle start menu, %-34s %6.2f %% of a core (X server %5.2f %%)\n", l ":", 100 * c / s, 100 * x / s }'
}
measure "default (Xvfb: window surface)" shown
measure "OpenGL renderer (Xvfb: software GL)" shown TIDEWISP_WINDOW_DRAWING=renderer
measure "SDL software renderer" shown TIDEWISP_WINDOW_DRAWING=renderer SDL_RENDER_DRIVER=software
measure "minimised" min
