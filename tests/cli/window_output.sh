#!/usr/bin/env bash
# A windowed run with no display stops at once with status 1 and says how to
# play without one; a windowed run prints warnings and errors, and its info
# lines only with --verbose.
source "$SOURCE_DIR/tests/support/cli_test.sh"
cli_test "window output"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 \
  "$SNAKEGRID" --data-dir "$work/data" > "$work/nodisplay.txt" 2>&1 || status=$?
cat "$work/nodisplay.txt"
[ "$status" = 1 ]
grep -q 'display' "$work/nodisplay.txt"
grep -q -- '--headless' "$work/nodisplay.txt"

# The off-screen driver, asked for by name, stands in for a display.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$SNAKEGRID" --frames 3 --data-dir "$work/data" \
  > "$work/quiet.txt" 2>&1
if grep -E '^[0-9]+ info ' "$work/quiet.txt"; then
  echo "info lines without --verbose" >&2
  exit 1
fi
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$SNAKEGRID" --frames 3 --verbose \
  --data-dir "$work/data" > "$work/verbose.txt" 2>&1
grep -qE '^[0-9]+ info first frame presented after [0-9]+ ms$' "$work/verbose.txt"

# Headless output keeps every line.
"$SNAKEGRID" --headless --scene Loading --frames 2 --data-dir "$work/data" > "$work/headless.txt"
grep -q '^0 info 进来了$' "$work/headless.txt"
