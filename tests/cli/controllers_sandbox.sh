#!/usr/bin/env bash
# Plays every sandbox level headless with its script and checks, in the dump,
# where each piece ended, and in the log what the controllers said.
source "$SOURCE_DIR/tests/support/cli_test.sh"
cli_test "controllers sandbox"
sandbox="$SOURCE_DIR/levels/sandbox"

play() {
  "$SNAKEGRID" --headless --scene "$1" --levels "$sandbox" --data-dir "$work/data" \
    --script "$sandbox/00$1.script" --dump "$work/$1.json" > "$work/$1.txt" \
    || { echo "sandbox $1: status $?"; cat "$work/$1.txt"; exit 1; }
}

for level in 1 2 3 4 5 6 7; do play "$level"; done

expect_log() {
  grep -q -- "^[0-9]* info $2\$" "$work/$1.txt" \
    || { echo "sandbox $1: no log line '$2'"; cat "$work/$1.txt"; exit 1; }
}
expect_log 2 "Swipe in DirectionUp"
expect_log 3 "Place"
expect_log 4 "is Moving"
expect_log 4 "isMoving = True"
expect_log 5 "Press position + (260.7, 773.8)"
expect_log 5 "norm + (0.6, 0.8, 0.0)"
expect_log 5 "Up"
expect_log 7 "onlyonce"

python3 - "$work" <<'PY'
import json, sys

def listed(level):
    return json.load(open(f"{sys.argv[1]}/{level}.json"))["objects"]

def objects(level):
    return {o["path"]: o for o in listed(level)}

def near(actual, expected, tolerance=1e-3):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected))

ended = {
    1: {"Pieces/Piece1": [3, 2, 0], "Pieces/Piece2": [1, 3, 0]},
    2: {"Pieces/Piece1": [2, 4, 0]},
    3: {"Pieces/Piece1": [3, 3, 0]},
    4: {"Pieces/Piece1": [3, 4, 0]},
    5: {"Pieces/Piece1": [559.574, 1172.278, 0]},
    7: {"Pieces/Piece1": [3, 3, 0], "Pieces/Piece2": [2, 4, 0]},
}
for level, pieces in ended.items():
    found = objects(level)
    for path, position in pieces.items():
        assert near(found[path]["position"], position), (level, path, found[path]["position"])

# The follow snake: five parts, the head ahead of every part, all on screen.
parts = [o for o in listed(6) if o["path"] == "Pieces/Piece1/BodyPart" and o["active"]]
head = objects(6)["Pieces/Piece1/Head"]["position"]
assert len(parts) == 4, len(parts)
assert all(part["position"][0] < head[0] for part in parts), (head, parts)
assert head[1] > 3, head

# The snake of the mixed level escaped once the touch piece was out of its way.
snake = objects(7)["AllSnakes/Snake1Root/Snake1Group/Snake1"]
assert snake["active"] is False, snake
PY
echo "controllers sandbox: ok"
