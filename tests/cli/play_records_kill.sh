#!/usr/bin/env bash
# Best moves survive a kill: a run wins a level and is killed with SIGKILL
# while it waits; the next launch shows the level's stars in the level list
# and the record in the preferences file, and the five saved-progress keys
# hold only what the game wrote.
set -euo pipefail
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/levels"

fail() {
    echo "records after a kill: $*" >&2
    exit 1
}

cat > "$work/levels/001.level" <<'LEVEL'
snakegrid-level 1
size 4 3
exit 3,1 right
snake 1 2,1 1,1 0,1
LEVEL
printf 'wait 0.3\npress 2,1\nmove 3,1\nrelease\nwait 100000\n' > "$work/win.txt"

"$SNAKEGRID" --headless --levels "$work/levels" --scene 1 --data-dir "$work/data" \
    --script "$work/win.txt" --fps 30 > "$work/win.log" 2>&1 &
pid=$!
record() {
    python3 - "$work/data/prefs.sqlite" <<'PY' 2> /dev/null
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("SELECT key, best_moves, stars FROM level_records").fetchall()
print(rows)
PY
}
for _ in $(seq 1 200); do
    [ "$(record)" = "[(1, 1, 3)]" ] && break
    kill -0 "$pid" 2> /dev/null || { cat "$work/win.log" >&2; fail "the winning run ended early"; }
    sleep 0.05
done
[ "$(record)" = "[(1, 1, 3)]" ] || fail "no record while the run waits: $(record)"
kill -9 "$pid"
wait "$pid" 2> /dev/null || true
pid=

printf 'wait 0.2\nclick LevelsButton\nwait 0.2\n' > "$work/list.txt"
"$SNAKEGRID" --headless --levels "$work/levels" --scene 0 --data-dir "$work/data" \
    --script "$work/list.txt" --dump "$work/list.json" > "$work/list.log" 2>&1 \
    || { cat "$work/list.log" >&2; fail "the relaunch failed"; }
python3 - "$work/list.json" <<'PY' || fail "the relaunch does not show the record"
import json, sys
dump = json.load(open(sys.argv[1]))
texts = {o["path"]: o.get("text") for o in dump["objects"]}
stars = texts.get("Canvas/LevelList/LevelButton1/Stars")
assert stars == "★★★", f"level 1 shows {stars!r}"
assert set(dump["prefs"]) <= {"lastplayedlevel", "Level", "ismaxreached", "aftermaxlevel", "Effects"}, dump["prefs"]
PY
echo "records after a kill: the win's moves and stars are kept"
