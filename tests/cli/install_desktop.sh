#!/usr/bin/env bash
# `cmake --install` into a DESTDIR: the game, its three modules, the level
# pack, the desktop entry, four icons and the AppStream metainfo land in the
# standard places; the installed game runs headless and autoplays levels 1-5
# from another folder, reading the installed pack (a level changed there is
# the level played); the desktop entry and the metainfo pass their validators.
source "$SOURCE_DIR/tests/support/cli_test.sh"
cli_test "install"
id=org.snakegrid.SnakeGrid

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" > /dev/null || { echo "install: $tool is not installed; skipped"; exit 77; }
done

DESTDIR="$work/root" cmake --install "$BINARY_DIR" --prefix /usr > "$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
root=$work/root/usr
game=$root/bin/snakegrid
[ -x "$game" ] || fail "no bin/snakegrid"
for module in snakegrid-video snakegrid-web snakegrid-sound; do
    found=$(find "$root/lib" -path "*/snakegrid/$module.so" | head -n 1)
    [ -n "$found" ] || fail "no $module.so under lib/*/snakegrid"
done
[ "$(find "$root/share/snakegrid/levels" -name '[0-9][0-9][0-9].level' | wc -l)" -eq 275 ] \
    || fail "the installed pack is not 275 levels"
desktop=$root/share/applications/$id.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$metainfo" > "$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log" >&2; fail "the metainfo does not validate"; }
python3 - "$root/share/icons/hicolor" "$id" <<'PY' || fail "the icons are wrong"
import struct, sys
folder, name = sys.argv[1], sys.argv[2]
for side in (48, 64, 128, 256):
    with open(f"{folder}/{side}x{side}/apps/{name}.png", "rb") as png:
        head = png.read(33)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", side
    width, height = struct.unpack(">II", head[16:24])
    assert (width, height) == (side, side), (side, width, height)
PY

mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
"$game" --headless --frames 2 --data-dir "$work/data" > "$work/run.log" 2>&1 \
    || fail "the installed game exited $? headless"
"$game" --headless --autoplay 1-5 --data-dir "$work/autoplay" > "$work/run.log" 2>&1 \
    || fail "the installed game's autoplay exited $?"
[ "$(grep -c ' info autoplay [0-9]* won ' "$work/run.log")" -eq 5 ] || fail "autoplay did not win 1-5"

# The installed pack is the one read: a one-snake level 1 put there is played.
cat > "$root/share/snakegrid/levels/001.level" <<'LEVEL'
snakegrid-level 1
size 4 3
exit 3,1 right
snake 3 0,1 0,0 1,0
LEVEL
"$game" --headless --scene 1 --frames 2 --data-dir "$work/data" --dump "$work/dump.json" \
    > "$work/run.log" 2>&1 || fail "the changed level 1 exited $?"
python3 - "$work/dump.json" <<'PY' || fail "level 1 did not come from the installed pack"
import json, sys
names = {o["path"].split("/")[-1] for o in json.load(open(sys.argv[1]))["objects"]}
assert "Snake3" in names and "Snake1" not in names, sorted(n for n in names if n.startswith("Snake"))
PY
echo "install: the installed game runs from $work/elsewhere with its own pack and modules"
