#!/usr/bin/env bash
# A level file that is missing or invalid when its scene loads ends the run
# with status 2, an error naming the file, and nothing in the preferences.
source "$SOURCE_DIR/tests/support/cli_test.sh"
cli_test "levels missing"
mkdir -p "$work/levels"

status=0
"$SNAKEGRID" --headless --scene 3 --frames 5 --levels "$work/levels" --data-dir "$work/data" \
  > "$work/out.txt" 2> "$work/err.txt" || status=$?
[ "$status" -eq 2 ] || { echo "missing level: status $status"; exit 1; }
grep -q "003.level" "$work/err.txt"
grep -q '^0 error .*003.level' "$work/out.txt"

printf 'snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 9,1\n' > "$work/levels/002.level"
status=0
"$SNAKEGRID" --headless --scene 2 --frames 5 --levels "$work/levels" --data-dir "$work/data" \
  > "$work/out.txt" 2> "$work/err.txt" || status=$?
[ "$status" -eq 2 ] || { echo "invalid level: status $status"; exit 1; }
grep -q "002.level:4:.*9,1" "$work/err.txt" || { cat "$work/err.txt"; exit 1; }

python3 - "$work/data/prefs.sqlite" <<'PY'
import sqlite3, sys, os
path = sys.argv[1]
if os.path.exists(path):
    rows = sqlite3.connect(path).execute(
        "select count(*) from sqlite_master where type='table'").fetchone()[0]
    if rows:
        tables = [r[0] for r in sqlite3.connect(path).execute(
            "select name from sqlite_master where type='table'")]
        for table in tables:
            count = sqlite3.connect(path).execute(f"select count(*) from {table}").fetchone()[0]
            assert count == 0, (table, count)
PY
echo "missing levels: ok"
