#!/usr/bin/env bash
# What the window costs a player, measured under Xvfb beside Debian puzzle
# games (sgt-puzzles' pegs and net) in one run, ROUNDS times over: CPU and
# wake-ups at rest on the home screen, on a level without a hand and on the
# victory window; CPU on level 1 with its animated hand; CPU during a
# continuous drag (xdotool) on level 5 and on a 64x64 board, for the game and
# for pegs with a peg dragged round; the game's peak memory on level 5 and on
# the 64x64 board; the time from process start to the first window content on
# the home screen and on the 64x64 board.
#   bench/window_cost.sh [path/to/snakegrid]
# Environment: SECONDS_PER_SCREEN (default 10), ROUNDS (default 3), SCREEN
# (default 720x1280), PEER (default /usr/games/sgt-pegs), REST_PEER (default
# /usr/games/sgt-net), RENDERER (passed as --renderer).
# Prints each figure's min / median / max over the rounds beside its goal
# (judged on the median); exits 0 when every goal holds, 1 when one is
# missed, 77 when Xvfb, xdotool or a peer is missing.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-${SNAKEGRID:-$here/build/snakegrid}}"
span="${SECONDS_PER_SCREEN:-10}"
rounds="${ROUNDS:-3}"
screen="${SCREEN:-720x1280}"
peer="${PEER:-/usr/games/sgt-pegs}"
rest_peer="${REST_PEER:-/usr/games/sgt-net}"
width="${screen%x*}"
height="${screen#*x}"

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window_cost: $tool is not installed"; exit 77; }
done
for program in "$peer" "$rest_peer"; do
  [ -x "$program" ] || { echo "window_cost: no peer game at $program (apt-get install sgt-puzzles)"; exit 77; }
done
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
# Context switches of every thread of the process: each is a wake-up (or a
# preemption while awake, which a process at rest does not have).
switches_of() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print n + 0 }'
}
now_ms() { date +%s%3N; }
percent() {  # ticks milliseconds
  awk -v t="$1" -v hz="$hz" -v ms="$2" 'BEGIN { printf "%.2f", 100 * t / hz / (ms / 1000) }'
}
# At rest for $span seconds: sets rest_cpu (% of a core) and rest_wakeups.
rest_over() {
  local pid=$1 ticks switches
  ticks=$(ticks_of "$pid")
  switches=$(switches_of "$pid")
  sleep "$span"
  rest_cpu=$(percent $(( $(ticks_of "$pid") - ticks )) $(( span * 1000 )))
  rest_wakeups=$(( $(switches_of "$pid") - switches ))
}
# Plays the xdotool script FILE to its end and sets drag_cpu: the percent of a
# core PID used over exactly the time the script ran.
drag_over() {
  local pid=$1 file=$2 ticks started
  ticks=$(ticks_of "$pid")
  started=$(now_ms)
  xdotool - <"$file"
  drag_cpu=$(percent $(( $(ticks_of "$pid") - ticks )) $(( $(now_ms) - started )))
  xdotool mouseup 1 >/dev/null 2>&1 || true
}

renderer_args=()
[ -n "${RENDERER:-}" ] && renderer_args=(--renderer "$RENDERER")
# Starts the game on a scene; sets game_pid and started_ms. Further arguments
# go to the game.
start_game() {
  local scene=$1 name=$2
  shift 2
  started_ms=$(now_ms)
  "$game" --scene "$scene" --screen "$screen" --data-dir "$work/data-$name" --verbose \
    "${renderer_args[@]}" "$@" 2>"$work/$name.log" &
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
peak_rss_mb() { awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

# A 64x64 board: the exit in the top-right corner, snake 1 next to it on a
# ring of cells that the drag circles, four more snakes of 30 cells.
big="$work/big"
mkdir -p "$big"
# The level-4 win and the level-5 drag run on levels of their own, so that a
# rebuilt pack does not change what is measured.
drag="$work/drag"
mkdir -p "$drag"
cp "$here/bench/data/drag-004.level" "$drag/004.level"
cp "$here/bench/data/drag-005.level" "$drag/005.level"
{
  echo "snakegrid-level 1"
  echo "title Wide Open"
  echo "size 64 64"
  echo "exit 63,63 up"
  echo "snake 1 60,62 60,61 60,60"
  for variant in 2 3 4 5; do
    row=$(( variant * 12 ))
    printf "snake %d" "$variant"
    for x in $(seq 30 -1 1); do printf " %d,%d" "$x" "$row"; done
    echo
  done
} >"$big/004.level"

# The screen pixel of board cell X,Y on level LEVEL (file FILE) at this screen
# size (window x right, y down), measured from where the game itself draws the
# level's exit cell in an offscreen frame of the same size, so the layout
# lives in one place. Further arguments go to the game.
cell_xy() {
  local level=$1 file=$2 x=$3 y=$4 shot
  shift 4
  shot="$work/frame-$(basename "$(dirname "$file")")-$level"
  if [ ! -f "$shot.exit" ]; then
    SDL_VIDEODRIVER=offscreen "$game" --headless --scene "$level" --screen "$screen" --frames 2 \
      --data-dir "$work/probe-$level" --screenshot "$shot.png" "$@" >/dev/null
    python3 "$here/tests/cli/frontend_shots.py" exit "$shot.png" >"$shot.exit"
  fi
  read -r exit_x exit_y pitch <"$shot.exit"
  awk -v x="$x" -v y="$y" -v ex="$exit_x" -v ey="$exit_y" -v p="$pitch" '
    /^exit / { split($2, cell, ","); printf "%d %d", ex + (x - cell[1]) * p, ey - (y - cell[2]) * p }
  ' "$file"
}
big_cell() { cell_xy 4 "$big/004.level" "$1" "$2" --levels "$big"; }
# xdotool commands that glide the pressed pointer through the cells given
# ("x,y x,y ..."), `steps` moves a cell, one move per 1/60 s; CELL names the
# function that places a cell.
glide() {
  local cell=$1 steps=$2; shift 2
  local from="" to px py qx qy i
  for to in "$@"; do
    read -r qx qy <<<"$($cell "${to%,*}" "${to#*,}")"
    if [ -n "$from" ]; then
      for i in $(seq 1 "$steps"); do
        echo "mousemove $((px + (qx - px) * i / steps)) $((py + (qy - py) * i / steps)) sleep 0.016"
      done
    fi
    px=$qx; py=$qy; from=$to
  done
}
level4_cell() { cell_xy 4 "$drag/004.level" "$1" "$2" --levels "$drag"; }
level5_cell() { cell_xy 5 "$drag/005.level" "$1" "$2" --levels "$drag"; }

# The drags, written once: each presses the snake's head, leads it onto a ring
# of cells and circles the ring for about $span seconds (a ring of eight cells
# takes about 0.8 s); the CPU figure counts the script's whole run.
laps=$(( (span * 10 + 7) / 8 ))
{
  read -r sx sy <<<"$(level4_cell 0 1)"
  echo "mousemove $sx $sy sleep 0.1 mousedown 1 sleep 0.05"
  glide level4_cell 8 0,1 1,1 1,2 1,3 1,4 0,4 -1,4
  echo "mouseup 1"
} >"$work/win.xdo"
{
  read -r sx sy <<<"$(level5_cell 0 4)"
  echo "mousemove $sx $sy sleep 0.1 mousedown 1 sleep 0.05"
  glide level5_cell 6 0,4 0,3 0,2 0,1 0,0 1,0 2,0 2,1 2,2
  for _ in $(seq 1 "$laps"); do glide level5_cell 6 2,2 1,2 0,2 0,1 0,0 1,0 2,0 2,1 2,2; done
  echo "mouseup 1"
} >"$work/drag.xdo"
{
  read -r sx sy <<<"$(big_cell 60 62)"
  echo "mousemove $sx $sy sleep 0.1 mousedown 1 sleep 0.05"
  for _ in $(seq 1 "$laps"); do
    glide big_cell 6 60,62 61,62 62,62 62,61 62,60 61,60 60,60 60,61 60,62
  done
  echo "mouseup 1"
} >"$work/big.xdo"

# One round of every figure; each figure's values go to $work/figure-NAME.
note() { echo "$2" >>"$work/figure-$1"; }
one_round() {
  # Home screen at rest, and the start-up time.
  start_game 0 home
  note first_seen $(( $(now_ms) - started_ms ))
  note first_own "$(grep -o "first frame presented after [0-9]* ms" "$work/home.log" | grep -o "[0-9]\+" | head -1)"
  grep -o "start-up phases: .*" "$work/home.log" | sed 's/^/window_cost: /' || true
  sleep 1
  rest_over "$game_pid"
  note home_cpu "$rest_cpu"; note home_wakeups "$rest_wakeups"
  stop "$game_pid"

  # A level without a hand (level 4), at rest; then won by a drag round the
  # snake's neighbours, and at rest on the victory window.
  start_game 4 level --levels "$drag"
  sleep 1
  rest_over "$game_pid"
  note level_cpu "$rest_cpu"; note level_wakeups "$rest_wakeups"
  xdotool - <"$work/win.xdo"
  grep -q "SnakeEscaped From the Box" "$work/level.log" ||
    { echo "window_cost: the drag did not win level 4"; cat "$work/level.log"; exit 1; }
  # The victory window comes four seconds after the win; rest on it after that.
  sleep 6
  rest_over "$game_pid"
  note victory_cpu "$rest_cpu"; note victory_wakeups "$rest_wakeups"
  xdotool mousemove 0 0 >/dev/null
  stop "$game_pid"

  # Level 1 with its tutorial hand.
  start_game 1 hand
  sleep 1
  rest_over "$game_pid"
  note hand_cpu "$rest_cpu"
  stop "$game_pid"

  # Continuous drags on level 5 and on the 64x64 board.
  start_game 5 drag --levels "$drag"
  sleep 1
  drag_over "$game_pid" "$work/drag.xdo"
  note drag_cpu "$drag_cpu"
  note drag_rss "$(peak_rss_mb "$game_pid")"
  stop "$game_pid"
  start_game 4 big --levels "$big"
  note big_first_seen $(( $(now_ms) - started_ms ))
  sleep 1
  drag_over "$game_pid" "$work/big.xdo"
  note big_cpu "$drag_cpu"
  note big_rss "$(peak_rss_mb "$game_pid")"
  stop "$game_pid"

  # The peers: pegs at rest, then dragging a peg round in circles over the
  # same span; net at rest.
  "$peer" >/dev/null 2>&1 &
  peer_pid=$!
  pids+=("$peer_pid")
  peer_window=$(xdotool search --sync --onlyvisible --pid "$peer_pid" | head -1)
  sleep 2
  rest_over "$peer_pid"
  note peer_cpu "$rest_cpu"; note peer_wakeups "$rest_wakeups"
  eval "$(xdotool getwindowgeometry --shell "$peer_window")"
  {
    # Pegs' cross board is 7 cells wide and centred: press the peg left of the centre hole.
    cx=$((X + WIDTH / 2)); cy=$((Y + HEIGHT / 2)); cell=$((WIDTH / 9))
    echo "mousemove $((cx - cell)) $cy sleep 0.1 mousedown 1 sleep 0.05"
    for _ in $(seq 1 $(( span * 60 / 48 ))); do
      for a in $(seq 0 47); do
        awk -v a="$a" -v cx="$cx" -v cy="$cy" -v r="$cell" 'BEGIN {
          t = a * 3.14159265 * 2 / 48
          printf "mousemove %d %d sleep 0.016\n", cx + r * cos(t), cy + r * sin(t) }'
      done
    done
    echo "mouseup 1"
  } >"$work/peer.xdo"
  drag_over "$peer_pid" "$work/peer.xdo"
  note peer_drag "$drag_cpu"
  stop "$peer_pid"
  "$rest_peer" >/dev/null 2>&1 &
  peer_pid=$!
  pids+=("$peer_pid")
  xdotool search --sync --onlyvisible --pid "$peer_pid" >/dev/null
  sleep 2
  rest_over "$peer_pid"
  note net_cpu "$rest_cpu"; note net_wakeups "$rest_wakeups"
  stop "$peer_pid"
}

echo "window_cost: $game under Xvfb $screen beside $peer and $rest_peer, ${span} s a figure, $rounds rounds"
for round in $(seq 1 "$rounds"); do
  echo "window_cost: round $round"
  one_round
done

# min / median / max of a figure.
spread() {
  sort -g "$work/figure-$1" | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s / %s / %s", v[1], m, v[NR] }'
}
median() { spread "$1" | awk -F' / ' '{ print $2 }'; }
status=0
check() {  # label figure goal: the median must not exceed the goal
  local shown
  shown=$(spread "$2")
  if awk -v v="$(median "$2")" -v g="$3" 'BEGIN { exit !(v <= g) }'; then
    echo "window_cost: $1 $shown (goal <= $3)"
  else
    echo "window_cost: $1 $shown (goal <= $3) MISSED"; status=1
  fi
}
times_peer() {  # goal in % of a core: FACTOR times the peer's median drag
  awk -v p="$(median peer_drag)" -v f="$1" 'BEGIN { g = f * p; if (g < 1) g = 1; printf "%.2f", g }'
}

echo "window_cost: min / median / max of $rounds rounds"
check "home screen at rest, % of a core:" home_cpu 0.5
check "level 4 (no hand) at rest, % of a core:" level_cpu 0.5
check "victory window at rest, % of a core:" victory_cpu 0.5
check "home screen at rest, wake-ups in ${span} s:" home_wakeups 0
check "level 4 at rest, wake-ups in ${span} s:" level_wakeups 0
check "victory window at rest, wake-ups in ${span} s:" victory_wakeups 0
echo "window_cost: net at rest $(spread net_cpu) % of a core, $(spread net_wakeups) wake-ups; pegs at rest $(spread peer_cpu) %, $(spread peer_wakeups) wake-ups"
check "level 1 with the hand, % of a core:" hand_cpu 8
echo "window_cost: pegs dragging a peg $(spread peer_drag) % of a core"
check "drag on level 5, % of a core (1.5x pegs):" drag_cpu "$(times_peer 1.5)"
check "drag on the 64x64 board, % of a core (2x pegs):" big_cpu "$(times_peer 2)"
check "peak RSS on level 5, MB:" drag_rss 40
check "peak RSS on the 64x64 board, MB:" big_rss 40
check "process start to first window content, ms (seen from outside):" first_seen 100
check "process start to the 64x64 board's first content, ms (seen from outside):" big_first_seen 100
echo "window_cost: first frame by the game's own clock $(spread first_own) ms"
exit $status
