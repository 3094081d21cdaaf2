#!/usr/bin/env bash
# Idle cost of the windowed game under Xvfb: CPU use of the home screen over
# ten seconds (must stay under 5% of one core) and the start-up time to the
# first presented frame (must stay under 300 ms).
#   bench/idle_cost.sh [path/to/snakegrid]
# Exits 0 when both goals hold, 1 when one is missed, 77 when Xvfb is missing.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-${SNAKEGRID:-$here/build/snakegrid}}"
idle_seconds="${IDLE_SECONDS:-10}"
cpu_goal=5
startup_goal=300

command -v Xvfb >/dev/null || { echo "idle_cost: Xvfb is not installed"; exit 77; }
[ -x "$game" ] || { echo "idle_cost: no game binary at $game"; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=""
for n in $(seq 90 199); do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "idle_cost: no free X display"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

now_ms() { date +%s%3N; }
started=$(now_ms)
DISPLAY="$display" "$game" --scene 0 --verbose --data-dir "$work/data" 2>"$work/log" &
game_pid=$!
seen=""
for _ in $(seq 1 1000); do
  if grep -q "first frame presented" "$work/log"; then seen=$(now_ms); break; fi
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.005
done
[ -n "$seen" ] || { echo "idle_cost: the window never presented a frame"; cat "$work/log"; exit 1; }
reported=$(grep -o "first frame presented after [0-9]* ms" "$work/log" | grep -o "[0-9]\+")
observed=$((seen - started))

ticks_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
sleep 1
before=$(ticks_of "$game_pid")
sleep "$idle_seconds"
after=$(ticks_of "$game_pid")
cpu=$(awk -v t=$((after - before)) -v hz="$hz" -v s="$idle_seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')

kill -TERM "$game_pid"
wait "$game_pid" || true
game_pid=""

echo "idle_cost: home screen idle CPU ${cpu}% of one core over ${idle_seconds} s (goal < ${cpu_goal}%)"
echo "idle_cost: first frame presented after ${reported} ms by the game's clock, ${observed} ms seen from outside (goal < ${startup_goal} ms)"
status=0
awk -v c="$cpu" -v g="$cpu_goal" 'BEGIN { exit !(c < g) }' || { echo "idle_cost: idle CPU goal missed"; status=1; }
[ "$reported" -lt "$startup_goal" ] || { echo "idle_cost: start-up goal missed"; status=1; }
exit $status
