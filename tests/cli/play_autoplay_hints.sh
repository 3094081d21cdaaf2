#!/usr/bin/env bash
# The long check: the autoplayer driven by the game's hints alone (the Hint
# button pressed through the pointer, each hinted step dragged) wins every
# level of the pack; a level that cannot be won gets no hint and ends the
# run with status 1.
source "$SOURCE_DIR/tests/support/autoplay_check.sh"
autoplay_check "autoplay by hints" --autoplay-hints
grep -q ' error autoplay 1 FAILED no hint for the position' "$work/bad.txt"
grep -q 'no hint: this position cannot be won' "$work/bad.txt"
echo "autoplay by hints: the whole pack won"
