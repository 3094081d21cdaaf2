#!/usr/bin/env bash
# Autoplay wins every level of the pack through the real input path, and a
# level it cannot win ends the run with status 1.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$SNAKEGRID" --headless --autoplay 1-275 > "$work/pack.txt"
won=$(grep -c ' info autoplay [0-9]* won frames=[0-9]* steps=[0-9]*$' "$work/pack.txt")
[ "$won" -eq 275 ] || { echo "won $won of 275"; grep FAILED "$work/pack.txt"; exit 1; }

# The tail blocks the head's only way out: no solution.
mkdir -p "$work/levels"
cat > "$work/levels/001.level" <<'LEVEL'
snakegrid-level 1
size 3 3
exit 2,1 right
snake 1 0,0 0,1 1,1 1,0
hole 2,0
hole 2,2
hole 1,2
hole 0,2
LEVEL
status=0
"$SNAKEGRID" --headless --autoplay 1-1 --levels "$work/levels" > "$work/bad.txt" || status=$?
[ "$status" -eq 1 ] || { echo "expected status 1, got $status"; exit 1; }
grep -q ' error autoplay 1 FAILED ' "$work/bad.txt"

# A won run whose state dump cannot be written does not end as a success.
status=0
"$SNAKEGRID" --headless --autoplay 1-1 --dump "$work/no/dump.json" > /dev/null \
  2> "$work/dump.err" || status=$?
[ "$status" -eq 1 ] || { echo "a failed dump in autoplay exited $status"; exit 1; }
grep -q "cannot write the state dump to $work/no/dump.json" "$work/dump.err"
echo "autoplay: ok"
