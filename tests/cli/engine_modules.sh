#!/usr/bin/env bash
# FFmpeg, libcurl and SDL_mixer come with their modules only: neither the game
# nor a test program links them, the modules sit beside the game, and a run
# loads the web module only once it downloads (never the video module without a
# video, never the sound module without a window).
source "$SOURCE_DIR/tests/support/cli_test.sh"
cli_test "engine modules"

carried='lib(avformat|avcodec|avutil|swscale|curl|SDL2_mixer)'
for program in "$SNAKEGRID" "$BINARY_DIR"/tests/test_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue  # not the test lists beside them
    if readelf -d "$program" | grep NEEDED | grep -Eq "$carried"; then
        fail "$program links $(readelf -d "$program" | grep NEEDED | grep -Eo "$carried" | head -1)"
    fi
done

modules=$(dirname "$SNAKEGRID")
readelf -d "$modules/snakegrid-video.so" | grep NEEDED | grep -q libavformat ||
    fail "no video module with FFmpeg beside the game"
readelf -d "$modules/snakegrid-web.so" | grep NEEDED | grep -q libcurl ||
    fail "no web module with libcurl beside the game"
readelf -d "$modules/snakegrid-sound.so" | grep NEEDED | grep -q libSDL2_mixer ||
    fail "no sound module with SDL_mixer beside the game"

# LD_DEBUG=files names every object the loader maps, dlopen's included.
loaded() {
    (cd "$work" && LD_DEBUG=files "$SNAKEGRID" "$@" > out.txt 2> loader.txt) ||
        fail "snakegrid $* exited $?"
}

loaded --headless --frames 30 --data-dir "$work/data"
if grep -Eq "snakegrid-(video|web|sound)|$carried" "$work/loader.txt"; then
    fail "a run without downloads loaded $(grep -Eo "snakegrid-(video|web|sound)|$carried" "$work/loader.txt" | head -1)"
fi

# The feed load starts a download (to a port nobody listens on): the web
# module comes in, FFmpeg does not.
loaded --headless --frames 30 --data-dir "$work/data" --network on \
    --promo-base http://127.0.0.1:9 --promo-load --trace
grep -q "snakegrid-web.so" "$work/loader.txt" || fail "a download did not load the web module"
grep -q "libcurl" "$work/loader.txt" || fail "the web module came without libcurl"
if grep -Eq "snakegrid-video|libavformat" "$work/loader.txt"; then
    fail "a run without a video loaded FFmpeg"
fi
grep -q "download done http://127.0.0.1:9/" "$work/out.txt" || fail "the download never ended"
echo "engine modules: ok"
