#!/usr/bin/env bash
# Cross-promotion in headless runs against Python's http.server on 127.0.0.1:
# the feed and its pictures download one after another, the page opens with
# its picture (checked on an offscreen screenshot), the video is saved, and
# the advert requests of pause, resume, restart and victory reach the host in
# order.
set -euo pipefail
# Requests to the local server never go through a proxy the environment names.
export no_proxy=127.0.0.1,localhost NO_PROXY=127.0.0.1,localhost
work=$(mktemp -d)
server_pid=
cleanup() {
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "promo headless: $*" >&2
    exit 1
}
mkdir -p "$work/site" "$work/levels"
printf 'snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n' > "$work/levels/001.level"
cp "$SOURCE_DIR/tests/data/promo-clip.mp4" "$work/site/clip.mp4"
python3 - "$work/site" <<'PY'
import struct, sys, zlib
def png(path, w, h, rgb):
    rows = b"".join(b"\0" + bytes(rgb) * w for _ in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)
    open(path, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                           chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
png(sys.argv[1] + "/first.png", 60, 80, (230, 20, 200))
png(sys.argv[1] + "/second.png", 60, 80, (20, 230, 60))
PY

# The log exists before the server starts: the background shell may open it
# only after the first look for the port.
: > "$work/server.log"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/site" > "$work/server.log" 2>&1 &
server_pid=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$work/server.log" | head -1)
    [ -n "$port" ] && break
    sleep 0.05
done
[ -n "$port" ] || fail "the test server did not start"
base="http://127.0.0.1:$port"
cat > "$work/site/norvale.xml" <<FEED
<GameData>
  <moregames mgImgLink1="$base/first.png" mgImgLink2="$base/second.png"
             mgLinkto1="https://store.example/first" mgLinkto2="https://store.example/second"/>
  <iconpromo iconimg1="$base/clip.mp4" iconLinkto1="https://store.example/icon"/>
</GameData>
FEED

SDL_VIDEODRIVER=offscreen "$SNAKEGRID" --headless --scene 0 --levels "$work/levels" \
    --data-dir "$work/data" --seed 3 --screen 540x960 --network on --promo-base "$base" \
    --promo-load --trace --frames 300 --dump "$work/home.json" \
    --screenshot "$work/page.png" > "$work/home.txt"

# The downloads in order: the feed, then each picture once the one before is in.
grep ' trace download' "$work/home.txt" | grep -v clip.mp4 | cut -d' ' -f3- > "$work/order.txt"
cat > "$work/expected.txt" <<ORDER
download $base/norvale.xml
download done $base/norvale.xml $(stat -c %s "$work/site/norvale.xml") 
download $base/first.png
download done $base/first.png $(stat -c %s "$work/site/first.png") 
download $base/second.png
download done $base/second.png $(stat -c %s "$work/site/second.png") 
ORDER
diff "$work/expected.txt" "$work/order.txt" || fail "downloads out of order"
grep -q ' info File Saved!$' "$work/home.txt" || fail "the video was not saved"
cmp -s "$work/site/clip.mp4" "$work/data/videoFile.mp4" || fail "the saved video differs"

python3 - "$work/home.json" "$work/page.png" "$SOURCE_DIR/tests/cli" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
objects = {o["path"].split("/")[-1]: o for o in dump["objects"]}
assert objects["MenuAdPage"]["active"], "the promotion page is not showing"
assert objects["AdManager"]["active"]
sys.path.insert(0, sys.argv[3])
from frontend_shots import Image, fraction
shot = Image(sys.argv[2])
# With two pictures the page always shows the first one (magenta).
share = fraction(shot, (230, 20, 200), (0.2, 0.3, 0.8, 0.8), 12)
assert share > 0.5, f"the page's picture covers {share:.2f} of its box"
PY

# Back on the home screen after a level, the icon and the video pick their
# promotion: the video plays on its display, the icon shows its picture.
cat > "$work/revisit.txt" <<'SCRIPT'
frames 1
wait 1
click PlayButton
wait 2.2
click PauseButton
click HomeButton
wait 3
SCRIPT
png_icon() {
    python3 - "$1" <<'PY'
import struct, sys, zlib
rows = b"".join(b"\0" + bytes((20, 120, 230)) * 32 for _ in range(32))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 32, 32, 8, 2, 0, 0, 0)) +
                              chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
}
png_icon "$work/site/icon.png"
mkdir -p "$work/site/video" "$work/site/icon"
cp "$work/site/norvale.xml" "$work/site/video/norvale.xml"
sed "s#$base/clip.mp4#$base/icon.png#" "$work/site/norvale.xml" > "$work/site/icon/norvale.xml"
for name in video icon; do
    SDL_VIDEODRIVER=offscreen "$SNAKEGRID" --headless --scene 0 --levels "$work/levels" \
        --data-dir "$work/data-$name" --seed 3 --screen 540x960 --network on \
        --promo-base "$base/$name" --promo-load --script "$work/revisit.txt" \
        --screenshot "$work/$name.png" > "$work/$name.out"
done
grep -q ' info Playing Video$' "$work/video.out" || fail "the video did not play"
python3 - "$work/video.png" "$work/icon.png" "$SOURCE_DIR/tests/cli" <<'PY'
import sys
sys.path.insert(0, sys.argv[3])
from frontend_shots import Image, fraction
video, icon = Image(sys.argv[1]), Image(sys.argv[2])
colours = {c for _, _, c in video.pixels((0.3, 0.05, 0.7, 0.15))}
assert len(colours) > 8, f"no video frame on the home screen ({len(colours)} colours)"
share = fraction(icon, (20, 120, 230), (0.07, 0.89, 0.19, 0.96), 12)
assert share > 0.6, f"the promotion icon covers {share:.2f} of its box"
# A picture is no video: the video display shows nothing at all.
assert len({c for _, _, c in icon.pixels((0.3, 0.05, 0.7, 0.15))}) <= 2, "a picture played"
PY

# The advert requests of a level reach the host through the surviving manager.
cat > "$work/adverts.txt" <<'SCRIPT'
frames 1
click PlayButton
wait 2.2
click PauseButton
click ResumeButton
click RestartButton
frames 2
press 2,1
move 3,1
release
wait 4.2
SCRIPT
"$SNAKEGRID" --headless --scene 0 --levels "$work/levels" --data-dir "$work/data-adverts" \
    --seed 3 --trace --script "$work/adverts.txt" > "$work/adverts.out"
grep -o ' trace host .*' "$work/adverts.out" | cut -d' ' -f4 | tr '\n' ' ' > "$work/hosts.txt"
[ "$(cat "$work/hosts.txt")" = "ShowBaiAD ShowPause ShowBaiAD ShowPause ShowBaiAD ShowRestart ShowBaiAD " ] ||
    fail "host calls: $(cat "$work/hosts.txt")"
echo "promo headless: ok"
