#!/usr/bin/env bash
# What the window costs a player, measured under Xvfb beside a Debian puzzle
# game (sgt-puzzles' pegs) in one run: CPU at rest on the home screen, on a
# level without a hand and on the victory window; CPU on level 1 with its
# animated hand; CPU during a continuous drag (xdotool), for the game and for
# the peer dragging a peg; the game's peak memory; and the time from process
# start to the first window content.
#   bench/window_cost.sh [path/to/snakegrid]
# Environment: SECONDS_PER_SCREEN (default 10), SCREEN (default 720x1280),
# PEER (default /usr/games/sgt-pegs), RENDERER (passed as --renderer).
# Prints one line per figure and the goals beside them; exits 0 when every
# goal holds, 1 when one is missed, 77 when Xvfb, xdotool or the peer is missing.
# CPU figures on a busy machine are noisy: run it twice and compare.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-${SNAKEGRID:-$here/build/snakegrid}}"
span="${SECONDS_PER_SCREEN:-10}"
screen="${SCREEN:-720x1280}"
peer="${PEER:-/usr/games/sgt-pegs}"
width="${screen%x*}"
height="${screen#*x}"

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window_cost: $tool is not installed"; exit 77; }
done
[ -x "$peer" ] || { echo "window_cost: no peer game at $peer (apt-get install sgt-puzzles)"; exit 77; }
[ -x "$game" ] || { echo "window_cost: no game binary at $game"; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}" ${xvfb_pid:-}; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A player's display is up long before the game starts: start_xvfb returns once
# the server answers (a game started as soon as the socket existed met a server
# still setting itself up, which added 35-50 ms to about half of the start-up
# figures), and -noreset keeps it from resetting itself each time its last
# client leaves.
source "$here/tests/support/window_test.sh"
start_xvfb "${width}x${height}" -noreset || { echo "window_cost: Xvfb did not start"; exit 1; }

hz=$(getconf CLK_TCK)
ticks_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Percent of one core the process used over the next $span seconds.
cpu_over() {
  local pid=$1 before after
  before=$(ticks_of "$pid")
  sleep "$span"
  after=$(ticks_of "$pid")
  awk -v t=$((after - before)) -v hz="$hz" -v s="$span" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}
now_ms() { date +%s%3N; }

renderer_args=()
[ -n "${RENDERER:-}" ] && renderer_args=(--renderer "$RENDERER")
# Starts the game on a scene; sets game_pid and started_ms.
start_game() {
  local scene=$1 name=$2
  started_ms=$(now_ms)
  "$game" --scene "$scene" --screen "$screen" --data-dir "$work/data-$name" --verbose \
    "${renderer_args[@]}" 2>"$work/$name.log" &
  game_pid=$!
  pids+=("$game_pid")
  for _ in $(seq 1 2000); do
    grep -q "first frame presented" "$work/$name.log" && return 0
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.002
  done
  echo "window_cost: the game never showed a frame on scene $scene"; cat "$work/$name.log"; exit 1
}
stop() { kill -TERM "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
# rss: the highest peak memory (kB) of the game processes measured so far.
rss=0
note_peak_rss() {
  local peak
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$1/status")
  if [ "$peak" -gt "$rss" ]; then rss=$peak; fi
}

# The screen pixel of board cell X,Y on level LEVEL at this screen size (window
# x right, y down), measured from where the game itself draws the level's exit
# cell in an offscreen frame of the same size, so the layout lives in one place.
cell_xy() {
  local level=$1 x=$2 y=$3 file shot
  file="$here/levels/$(printf %03d "$level").level"
  shot="$work/frame-$level"
  if [ ! -f "$shot.exit" ]; then
    SDL_VIDEODRIVER=offscreen "$game" --headless --scene "$level" --screen "$screen" --frames 2 \
      --data-dir "$work/probe-$level" --screenshot "$shot.png" >/dev/null
    python3 "$here/tests/cli/frontend_shots.py" exit "$shot.png" >"$shot.exit"
  fi
  read -r exit_x exit_y pitch <"$shot.exit"
  awk -v x="$x" -v y="$y" -v ex="$exit_x" -v ey="$exit_y" -v p="$pitch" '
    /^exit / { split($2, cell, ","); printf "%d %d", ex + (x - cell[1]) * p, ey - (y - cell[2]) * p }
  ' "$file"
}
# xdotool commands that glide the pressed pointer through the cells given
# ("x,y x,y ..."), `steps` moves a cell, one move per 1/60 s.
glide() {
  local level=$1 steps=$2; shift 2
  local from="" to px py qx qy i
  for to in "$@"; do
    read -r qx qy <<<"$(cell_xy "$level" "${to%,*}" "${to#*,}")"
    if [ -n "$from" ]; then
      for i in $(seq 1 "$steps"); do
        echo "mousemove $((px + (qx - px) * i / steps)) $((py + (qy - py) * i / steps)) sleep 0.016"
      done
    fi
    px=$qx; py=$qy; from=$to
  done
}

status=0
check() {  # name value goal (value must not exceed goal)
  if awk -v v="$2" -v g="$3" 'BEGIN { exit !(v <= g) }'; then
    echo "window_cost: $1 $2 (goal <= $3)"
  else
    echo "window_cost: $1 $2 (goal <= $3) MISSED"; status=1
  fi
}

echo "window_cost: $game under Xvfb $screen beside $peer, ${span} s a screen"

# Home screen at rest, and the start-up time.
start_game 0 home
first_seen=$(( $(now_ms) - started_ms ))
first_own=$(grep -o "first frame presented after [0-9]* ms" "$work/home.log" | grep -o "[0-9]\+" | head -1)
grep -o "window renderer .*" "$work/home.log" | sed 's/^/window_cost: /' || true
grep -o "start-up phases: .*" "$work/home.log" | sed 's/^/window_cost: /' || true
sleep 1
home_cpu=$(cpu_over "$game_pid")
note_peak_rss "$game_pid"
stop "$game_pid"

# A level without a hand (level 4), at rest.
start_game 4 level
sleep 1
level_cpu=$(cpu_over "$game_pid")
# Win it with a drag round the snake's neighbours, then rest on the victory window.
{
  read -r sx sy <<<"$(cell_xy 4 0 1)"
  echo "mousemove $sx $sy sleep 0.1 mousedown 1 sleep 0.05"
  glide 4 8 0,1 1,1 1,2 1,3 1,4 0,4 -1,4
  echo "mouseup 1"
} >"$work/win.xdo"
xdotool - <"$work/win.xdo"
grep -q "SnakeEscaped From the Box" "$work/level.log" ||
  { echo "window_cost: the drag did not win level 4"; cat "$work/level.log"; exit 1; }
# The victory window comes four seconds after the win; rest on it after that.
sleep 6
victory_cpu=$(cpu_over "$game_pid")
xdotool mousemove 0 0 >/dev/null
note_peak_rss "$game_pid"
stop "$game_pid"

# Level 1 with its tutorial hand.
start_game 1 hand
sleep 1
hand_cpu=$(cpu_over "$game_pid")
note_peak_rss "$game_pid"
stop "$game_pid"

# A continuous drag on level 5: the head circles a ring of cells for the whole span.
start_game 5 drag
sleep 1
{
  read -r sx sy <<<"$(cell_xy 5 0 4)"
  echo "mousemove $sx $sy sleep 0.1 mousedown 1 sleep 0.05"
  glide 5 6 0,4 0,3 0,2 0,1 0,0 1,0 2,0 2,1 2,2
  for _ in $(seq 1 $(( span / 2 + 2 ))); do glide 5 6 2,2 1,2 0,2 0,1 0,0 1,0 2,0 2,1 2,2; done
  echo "mouseup 1"
} >"$work/drag.xdo"
xdotool - <"$work/drag.xdo" &
dragger=$!
sleep 1.5
drag_cpu=$(cpu_over "$game_pid")
wait "$dragger" || true
note_peak_rss "$game_pid"
stop "$game_pid"

# The peer: at rest, then dragging a peg round in circles.
peer_started=$(now_ms)
"$peer" >/dev/null 2>&1 &
peer_pid=$!
pids+=("$peer_pid")
peer_window=$(xdotool search --sync --onlyvisible --pid "$peer_pid" | head -1)
peer_seen=$(( $(now_ms) - peer_started ))
sleep 2
peer_idle=$(cpu_over "$peer_pid")
eval "$(xdotool getwindowgeometry --shell "$peer_window")"
{
  # Pegs' cross board is 7 cells wide and centred: press the peg left of the centre hole.
  cx=$((X + WIDTH / 2)); cy=$((Y + HEIGHT / 2)); cell=$((WIDTH / 9))
  echo "mousemove $((cx - cell)) $cy sleep 0.1 mousedown 1 sleep 0.05"
  for _ in $(seq 1 $(( span * 60 / 48 + 60 ))); do
    for a in $(seq 0 47); do
      awk -v a="$a" -v cx="$cx" -v cy="$cy" -v r="$cell" 'BEGIN {
        t = a * 3.14159265 * 2 / 48
        printf "mousemove %d %d sleep 0.016\n", cx + r * cos(t), cy + r * sin(t) }'
    done
  done
  echo "mouseup 1"
} >"$work/peer.xdo"
xdotool - <"$work/peer.xdo" &
dragger=$!
sleep 1.5
peer_drag=$(cpu_over "$peer_pid")
kill "$dragger" 2>/dev/null || true
wait "$dragger" 2>/dev/null || true
xdotool mouseup 1 >/dev/null 2>&1 || true
stop "$peer_pid"

drag_goal=$(awk -v p="$peer_drag" 'BEGIN { g = 2 * p; if (g < 1) g = 1; printf "%.2f", g }')
check "home screen at rest, % of a core:" "$home_cpu" 0.5
check "level 4 (no hand) at rest, % of a core:" "$level_cpu" 0.5
check "victory window at rest, % of a core:" "$victory_cpu" 0.5
check "level 1 with the hand, % of a core:" "$hand_cpu" 8
check "continuous drag, % of a core:" "$drag_cpu" "$drag_goal"
echo "window_cost: peer at rest ${peer_idle} %, peer dragging a peg ${peer_drag} % of a core"
check "peak RSS, MB:" "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')" 40
check "process start to first window content, ms (seen from outside):" "$first_seen" 100
echo "window_cost: first frame by the game's own clock ${first_own} ms; peer window mapped after ${peer_seen} ms"
exit $status
