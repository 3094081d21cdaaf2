#!/usr/bin/env bash
# The sound switch pressed in a level is still off in a second process on the
# same data folder: the home screen starts muted.
source "$SOURCE_DIR/tests/support/cli_test.sh"
cli_test "sound switch persists"
mkdir -p "$work/levels"
printf 'snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n' > "$work/levels/001.level"
printf 'frames 1\nclick SoundButton\nframes 1\n' > "$work/mute"

"$SNAKEGRID" --headless --scene 1 --levels "$work/levels" --data-dir "$work/data" \
  --script "$work/mute" --trace > "$work/first.txt"
grep -q ' trace mixer VolumeEffects -80$' "$work/first.txt"

"$SNAKEGRID" --headless --scene 0 --frames 2 --levels "$work/levels" --data-dir "$work/data" \
  --trace --dump "$work/home.json" > "$work/second.txt"
grep -q '^0 trace mixer VolumeEffects -80$' "$work/second.txt"
python3 - "$work/home.json" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
active = {o["path"].split("/")[-1]: o["activeSelf"] for o in dump["objects"]}
assert active["SoundOff"] and not active["SoundOn"], active
assert dump["prefs"]["Effects"] == {"float": 1.0}, dump["prefs"]
PY
echo "sound switch persists: ok"
