#!/usr/bin/env bash
# Offscreen screenshots of the play aids: the play bar with Undo and Hint, a
# hint shown (on a small board and on level 200), the victory card with moves,
# par and stars, the level list and its stars at 360x640, the rules card in a
# level and on the home screen, a level's title, the home screen in landscape
# and the play bar of a short window, each checked for what must be on it.
# The pictures are kept in $BINARY_DIR/artifacts/ for a look.
source "$SOURCE_DIR/tests/support/cli_test.sh"
source "$SOURCE_DIR/tests/support/screenshot.sh"
cli_test "play screenshots"
checker="$SOURCE_DIR/tests/cli/play_shots.py"
artifacts="${BINARY_DIR:-$work}/artifacts"
shot_prefix=play_
mkdir -p "$artifacts" "$work/levels"

cat > "$work/levels/001.level" <<'LEVEL'
snakegrid-level 1
size 5 5
exit 4,2 right
snake 1 2,2 1,2 0,2
snake 2 1,4 0,4 0,3
LEVEL
cp "$work/levels/001.level" "$work/levels/002.level"

# Past the rules card: a step, then the bar's buttons are all live.
printf 'wait 0.3\npress 1,4\nmove 2,4\nmove 2,4\nrelease\nwait 0.3\n' > "$work/bar.txt"
cat "$work/bar.txt" > "$work/hint.txt"
printf 'key H down\nframes 1\nkey H up\nwait 0.2\n' >> "$work/hint.txt"
cat > "$work/victory.txt" <<'SCRIPT'
wait 0.3
key 1 down
frames 1
key 1 up
key Right down
frames 1
key Right up
frames 1
key Right down
frames 1
key Right up
wait 1.0
key 2 down
frames 1
key 2 up
SCRIPT
for key in Right Right Right Down Down; do
    printf 'key %s down\nframes 1\nkey %s up\nframes 1\n' "$key" "$key" >> "$work/victory.txt"
done
printf 'wait 5\n' >> "$work/victory.txt"
printf 'wait 0.3\nclick LevelsButton\nwait 0.2\n' > "$work/levels.txt"
printf 'wait 0.5\n' > "$work/start.txt"

# shot NAME SCENE SCRIPT [DATA]: a headless run that ends with a screenshot;
# SCREEN and LEVELS change the window size and the levels folder.
shot() {
    screenshot "$1" "$2" "$3" "${LEVELS:-$work/levels}" "${SCREEN:-540x960}" "${4:-$1}" --trace
}

shot bar 2 bar
shot hint 2 hint
shot victory 2 victory
shot levels 0 levels victory  # after the win: level 2 has its stars, 3 is open
shot rules 1 start
printf 'wait 0.3\nclick RulesCloseButton\nwait 0.2\n' > "$work/nocard.txt"
shot nocard 1 nocard
printf 'wait 0.3\nclick RulesButton\nwait 0.2\n' > "$work/homerules.txt"
shot homerules 0 homerules

# Level 1 won with one star, 2 with three, 3 with two.
# The game makes its preferences file first (a won level writes its table).
"$SNAKEGRID" --headless --levels "$work/levels" --scene 2 --script "$work/victory.txt" \
    --data-dir "$work/data-stars" > /dev/null
python3 - "$work/data-stars/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("DELETE FROM level_records")
db.executemany("INSERT INTO level_records (key, best_moves, stars, level_hash) VALUES (?, ?, ?, 0)", [(1, 9, 1), (2, 7, 3), (3, 8, 2)])
db.commit()
PY
SCREEN=360x640 shot stars 0 levels

{ cat "$work/levels/001.level"; echo "title Two Ways Out"; } > "$work/levels/003.level"
shot title 3 start
SCREEN=1200x700 shot landscape 0 start
SCREEN=1200x360 shot shortbar 2 start
printf 'wait 0.3\nkey H down\nframes 1\nkey H up\nwait 2\n' > "$work/bighint.txt"
LEVELS="$SOURCE_DIR/levels" shot bighint 200 bighint
grep -q "onlyonce" "$work/victory.log" || fail "keyboard play did not win the level"
grep -Eq "trace hint [12] (left|right|up|down)$" "$work/hint.log" || fail "no hint line in the trace"

python3 "$checker" bar "$work/bar.png"
python3 "$checker" hint "$work/bar.png" "$work/hint.png"
python3 "$checker" victory "$work/victory.png"
python3 "$checker" levels "$work/levels.png"
python3 "$checker" rules "$work/rules.png" "$work/nocard.png"
python3 "$checker" homerules "$work/homerules.png"
python3 "$checker" stars "$work/stars.png"
python3 "$checker" title "$work/title.png" "$work/rules.png"
python3 "$checker" landscape "$work/landscape.png"
python3 "$checker" shortbar "$work/shortbar.png"
python3 "$checker" bighint "$work/bighint.png"

# The checker must notice a picture that lacks what it looks for.
if python3 "$checker" hint "$work/bar.png" "$work/bar.png" 2> /dev/null; then fail "the checker found a hint that was never asked for"; fi
if python3 "$checker" levels "$work/bar.png" 2> /dev/null; then fail "the checker took a level for the level list"; fi
if python3 "$checker" stars "$work/levels.png" 2> /dev/null; then fail "the checker read stars that were never won"; fi
if python3 "$checker" rules "$work/nocard.png" "$work/nocard.png" 2> /dev/null; then fail "the checker found a rules card that was put away"; fi
if python3 "$checker" landscape "$work/homerules.png" 2> /dev/null; then fail "the checker took a portrait home screen for a landscape one"; fi
if python3 "$checker" title "$work/rules.png" "$work/title.png" 2> /dev/null; then fail "the checker found a title on a level without one"; fi
echo "play screenshots: all thirteen pictures hold what they should"
