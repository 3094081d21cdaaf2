#!/usr/bin/env bash
# A headless run that drags the first snake cell by cell: one move sound per
# step in the trace, and the markers where the steps put them in the dump.
source "$SOURCE_DIR/tests/support/cli_test.sh"
cli_test "board headless steps"
mkdir -p "$work/levels"
cat > "$work/levels/001.level" <<'LEVEL'
snakegrid-level 1
size 6 6
exit 5,5 right
snake 1 1,2 1,1 1,0
LEVEL
cat > "$work/script" <<'SCRIPT'
# press the head, then move the pointer one cell per frame
press 1,2
move 2,2 3,2 3,3 3,4
release
frames 2
SCRIPT
"$SNAKEGRID" --headless --scene 1 --levels "$work/levels" --data-dir "$work/data" \
  --script "$work/script" --trace --dump "$work/dump.json" > "$work/out.txt"

steps=$(grep -c ' trace sound moveSound$' "$work/out.txt")
[ "$steps" -eq 4 ] || { echo "expected 4 move sounds, got $steps"; cat "$work/out.txt"; exit 1; }
grep -q '^0 trace scene start 1 Level 1$' "$work/out.txt"

python3 - "$work/dump.json" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
where = {o["path"].split("/")[-1]: o["position"] for o in dump["objects"]}
expected = {"Snake1": [3, 4, 0], "SnakeHead": [3, 3, 0], "SnakeBody0": [3, 2, 0]}
for name, position in expected.items():
    assert where[name] == position, (name, where[name], position)
assert dump["scene"] == {"buildIndex": 1, "name": "Level 1"}, dump["scene"]
assert dump["statics"]["snake1Selected"] is True
assert dump["prefs"]["lastplayedlevel"] == {"int": 1}, dump["prefs"]
PY
echo "board headless steps: ok"
