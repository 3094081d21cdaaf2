#!/usr/bin/env bash
# Autoplay wins every level of the pack through the real input path, and a
# level it cannot win ends the run with status 1.
source "$SOURCE_DIR/tests/support/autoplay_check.sh"
autoplay_check autoplay

# A won run whose state dump cannot be written does not end as a success.
status=0
"$SNAKEGRID" --headless --autoplay 1-1 --dump "$work/no/dump.json" > /dev/null \
  2> "$work/dump.err" || status=$?
[ "$status" -eq 1 ] || { echo "a failed dump in autoplay exited $status"; exit 1; }
grep -q "cannot write the state dump to $work/no/dump.json" "$work/dump.err"
echo "autoplay: ok"
