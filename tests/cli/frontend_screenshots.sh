#!/usr/bin/env bash
# Offscreen screenshots of headless runs: the home screen, a level at its
# start, a level mid-drag, the pause overlay, the victory window, upward and
# left exits, a three-digit level and a landscape window, each checked for
# what must be on it. The pictures are kept in
# $BINARY_DIR/artifacts/ for a look.
source "$SOURCE_DIR/tests/support/cli_test.sh"
source "$SOURCE_DIR/tests/support/screenshot.sh"
cli_test "frontend screenshots"
checker="$SOURCE_DIR/tests/cli/frontend_shots.py"
artifacts="${BINARY_DIR:-$work}/artifacts"
shot_prefix=frontend_
mkdir -p "$artifacts" "$work/levels" "$work/up" "$work/left" "$work/big"

# A 5x5 board: the blue snake heads for the exit on the right, the orange one
# waits in the top-left corner; the tutorial hand points at the blue head.
cp "$SOURCE_DIR/tests/data/hand-level.level" "$work/levels/001.level"

# Past the first level's rules card: an upward exit, whose road turns right
# three cells above the board, and a left one, whose road turns up.
cat > "$work/up/002.level" <<'LEVEL'
snakegrid-level 1
size 5 6
exit 2,5 up
snake 1 2,2 2,1 2,0
snake 2 0,5 0,4 0,3
LEVEL
cat > "$work/left/002.level" <<'LEVEL'
snakegrid-level 1
size 5 5
exit 0,2 left
snake 1 2,2 3,2 4,2
snake 2 0,4 1,4 2,4
LEVEL
cp "$work/up/002.level" "$work/big/123.level"

printf 'wait 0.5\n' > "$work/start.txt"
printf 'wait 0.3\npress 2,2\nmove 3,2\nwait 0.1\n' > "$work/drag.txt"
printf 'wait 0.3\nclick PauseButton\nwait 0.2\n' > "$work/pause.txt"
cat > "$work/victory.txt" <<'SCRIPT'
wait 0.3
press 2,2
move 3,2
move 3,2
move 4,2
move 4,2
release
wait 1.5
press 1,4
move 2,4
move 2,4
move 3,4
move 3,4
move 4,4
move 4,4
move 4,3
move 4,3
move 4,2
move 4,2
release
wait 5
SCRIPT

# The sandbox level with a snake among pieces: the touch piece dragged up a
# cell, out of the snake's way.
printf 'wait 0.3\npress 3,2\nmove 3,3\nrelease\nwait 0.1\n' > "$work/pieces.txt"

# shot NAME SCENE SCRIPT [LEVELS [SCREEN]]: a headless run that ends with a
# screenshot.
shot() {
    screenshot "$1" "$2" "$3" "${4:-$work/levels}" "${5:-540x960}" "$1"
}

shot home 0 start
shot level 1 start
shot drag 1 drag
shot pause 1 pause
shot victory 1 victory
shot sandbox 7 start "$SOURCE_DIR/levels/sandbox"
shot pieces 7 pieces "$SOURCE_DIR/levels/sandbox"
shot up 2 start "$work/up"
shot left 2 start "$work/left"
shot label 123 start "$work/big"
shot landscape 2 start "$work/left" 960x540
grep -q "onlyonce" "$work/victory.log" || fail "the victory run did not win the level"

python3 "$checker" home "$work/home.png"
python3 "$checker" level "$work/level.png"
python3 "$checker" drag "$work/level.png" "$work/drag.png"
python3 "$checker" pause "$work/level.png" "$work/pause.png"
python3 "$checker" victory "$work/victory.png"
python3 "$checker" pieces "$work/sandbox.png" "$work/pieces.png"
for name in level up left label landscape sandbox; do python3 "$checker" bars "$work/$name.png"; done
python3 "$checker" label "$work/label.png"

# The checker itself must notice a picture that lacks what it looks for.
if python3 "$checker" level "$work/home.png" 2> /dev/null; then fail "the checker took the home screen for a level"; fi
if python3 "$checker" victory "$work/level.png" 2> /dev/null; then fail "the checker took a level for the victory window"; fi
if python3 "$checker" pieces "$work/level.png" "$work/drag.png" 2> /dev/null; then fail "the checker found pieces on a snakes-only level"; fi
if python3 "$checker" bars "$work/home.png" 2> /dev/null; then fail "the checker found a board on the home screen"; fi

# A screenshot that cannot be written is a failure with a message.
status=0
SDL_VIDEODRIVER=offscreen "$SNAKEGRID" --headless --frames 2 --data-dir "$work/data-bad" \
    --screenshot "$work/no-such-folder/shot.png" > /dev/null 2> "$work/bad.err" || status=$?
[ "$status" -eq 1 ] || fail "an unwritable screenshot exited $status, not 1"
grep -q "cannot write the screenshot" "$work/bad.err" || fail "no message for an unwritable screenshot"
echo "frontend screenshots: all eleven pictures hold what they should"
