#!/usr/bin/env bash
# The journey from the home screen through two won levels in one script: the
# scene starts in order, 0.5 s + 2 s between a Next and the next level.
source "$SOURCE_DIR/tests/support/cli_test.sh"
cli_test "flow journey"
mkdir -p "$work/levels"
for n in 001 002 003; do
  cat > "$work/levels/$n.level" <<'LEVEL'
snakegrid-level 1
size 4 3
exit 3,1 right
snake 1 2,1 1,1 0,1
LEVEL
done
cat > "$work/script" <<'SCRIPT'
click PlayButton
wait 2.2
press 2,1
move 3,1
release
wait 4.2
click NextButton
wait 2.7
press 2,1
move 3,1
release
wait 4.2
click NextButton
wait 2.7
SCRIPT
"$SNAKEGRID" --headless --scene 0 --levels "$work/levels" --data-dir "$work/data" \
  --script "$work/script" --trace > "$work/out.txt"

python3 - "$work/out.txt" <<'PY'
import re, sys
starts, nexts = [], []
for line in open(sys.argv[1], encoding="utf-8"):
    frame, level, text = line.rstrip("\n").split(" ", 2)
    if text.startswith("scene start "):
        starts.append((int(frame), text[len("scene start "):]))
    if text == "数值:":
        nexts.append(int(frame))
names = [name for _, name in starts]
assert names == ["0 Home", "276 Loading", "1 Level 1", "276 Loading", "2 Level 2",
                 "276 Loading", "3 Level 3"], names
frames = dict((name, frame) for frame, name in starts)
level_frames = [f for f, n in starts if n.endswith(("Level 2", "Level 3"))]
loading_frames = [f for f, n in starts if n == "276 Loading"][1:]
for pressed, loading, level in zip(nexts, loading_frames, level_frames):
    assert loading == pressed + 31, (pressed, loading)
    assert level == loading + 121, (loading, level)
PY
# The level's Pause button lies under the victory window: a press there
# would reach the window, so the script may not click it.
cat > "$work/modal.script" <<'SCRIPT'
click PlayButton
wait 2.2
press 2,1
move 3,1
release
wait 4.2
click PauseButton
SCRIPT
status=0
"$SNAKEGRID" --headless --scene 0 --levels "$work/levels" --data-dir "$work/modal-data" \
  --script "$work/modal.script" > /dev/null 2> "$work/modal.err" || status=$?
[ "$status" -eq 2 ] || { echo "a click under the victory window exited $status"; exit 1; }
grep -qx 'script:7: no active button named "PauseButton"' "$work/modal.err" ||
  { cat "$work/modal.err"; exit 1; }
echo "flow journey: ok"
