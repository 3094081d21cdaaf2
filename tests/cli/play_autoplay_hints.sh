#!/usr/bin/env bash
# The long check: the autoplayer driven by the game's hints alone (the Hint
# button pressed through the pointer, each hinted step dragged) wins every
# level of the pack; a level that cannot be won gets no hint and ends the
# run with status 1.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$SNAKEGRID" --headless --autoplay 1-275 --autoplay-hints > "$work/pack.txt"
won=$(grep -c ' info autoplay [0-9]* won frames=[0-9]* steps=[0-9]*$' "$work/pack.txt")
[ "$won" -eq 275 ] || { echo "won $won of 275 by hints"; grep FAILED "$work/pack.txt"; exit 1; }

# The tail blocks the head's only way out: no hint.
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
"$SNAKEGRID" --headless --autoplay 1-1 --autoplay-hints --levels "$work/levels" > "$work/bad.txt" \
    || status=$?
[ "$status" -eq 1 ] || { echo "expected status 1, got $status"; exit 1; }
grep -q ' error autoplay 1 FAILED no hint for the position' "$work/bad.txt"
grep -q 'no hint: this position cannot be won' "$work/bad.txt"
echo "autoplay by hints: the whole pack won"
