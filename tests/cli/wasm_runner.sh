#!/usr/bin/env bash
# The wasm build's headless game under node's WASI (tools/wasi-run.mjs) plays
# as the native program does: for each script of the table the two runs give
# byte-identical logs (trace lines included) and state dumps, and autoplay
# gives the same lines. Skipped (77) only when the wasm toolchain or node is
# missing (SNAKEGRID_WASM empty); tools/install-deps.sh test installs both.
source "$SOURCE_DIR/tests/support/cli_test.sh"
cli_test "wasm runner"
if [ -z "${SNAKEGRID_WASM:-}" ]; then
  echo "wasm runner: no wasm toolchain or node, skipped"
  exit 77
fi
[ -f "$SNAKEGRID_WASM" ] || fail "no $SNAKEGRID_WASM (the snakegrid-wasm target builds it)"
runner=(node "$SOURCE_DIR/tools/wasi-run.mjs" --wasm "$SNAKEGRID_WASM" --)

# Level folders: the pack, the sandbox of alternative pieces, and folders of
# test levels copied as 001.level.
pack="$SOURCE_DIR/levels"
sandbox="$SOURCE_DIR/levels/sandbox"
one_level() {
  mkdir -p "$work/$1"
  cp "$SOURCE_DIR/tests/data/$2" "$work/$1/001.level"
  echo "$work/$1"
}
two_snakes=$(one_level two-snakes two-snakes.level)
beyond=$(one_level beyond beyond-the-frame.level)
scripts="$SOURCE_DIR/tests/data/wasm"

# The run's dump, or an empty file when it wrote none (a run refused at start).
take_dump() {
  if [ -f "$work/$1/dump.json" ]; then
    mv "$work/$1/dump.json" "$work/$1.$2.json"
  else
    : > "$work/$1.$2.json"
  fi
}

# Runs one case natively and under WASI, each on a fresh data folder, and
# compares standard output, standard error, the exit status and the dump.
compare() {
  local name=$1 levels=$2 scene=$3 script=$4
  shift 4
  local args=(--headless --levels "$levels" --scene "$scene" --seed 7 --trace --script "$script"
              "$@")
  local native_status=0 wasm_status=0
  "$SNAKEGRID" "${args[@]}" --data-dir "$work/$name/native-data" --dump "$work/$name/dump.json" \
    < /dev/null > "$work/$name.native.out" 2> "$work/$name.native.err" || native_status=$?
  take_dump "$name" native
  "${runner[@]}" "${args[@]}" --data-dir "$work/$name/wasm-data" --dump "$work/$name/dump.json" \
    < /dev/null > "$work/$name.wasm.out" 2> "$work/$name.wasm.err" || wasm_status=$?
  take_dump "$name" wasm
  [ "$native_status" -eq "$wasm_status" ] ||
    fail "$name: native exit $native_status, wasm exit $wasm_status: $(cat "$work/$name.wasm.err")"
  for part in out err json; do
    cmp -s "$work/$name.native.$part" "$work/$name.wasm.$part" || {
      diff "$work/$name.native.$part" "$work/$name.wasm.$part" | head -20 >&2
      fail "$name: the $part differs"
    }
  done
  last_status=$native_status
}

# A case that played: status 0 and a log.
played() {
  [ "$last_status" -eq 0 ] || fail "$1: exit $last_status: $(cat "$work/$1.native.err")"
  [ -s "$work/$1.native.out" ] || fail "$1: the run logged nothing"
}

# A case refused as bad input: status 2 with a message.
refused() {
  [ "$last_status" -eq 2 ] || fail "$1: exit $last_status, expected 2"
  [ -s "$work/$1.native.err" ] || fail "$1: no message on standard error"
}

mkdir -p "$work/cases"
# name | levels | scene | script | lines the native log must hold (checked so
# that a case keeps playing what it is named for)
while IFS='|' read -r name levels scene script expect; do
  [ -n "$name" ] || continue
  mkdir -p "$work/$name"
  compare "$name" "${!levels}" "$scene" "$scripts/$script"
  played "$name"
  grep -qE -- "$expect" "$work/$name.native.out" || fail "$name: no line matching '$expect'"
done <<'TABLE'
drag|pack|1|drag.script| trace sound moveSound$
flow|pack|0|flow.script| trace scene start 2 Level 2$
pause|pack|1|pause.script| trace timescale 0$
victory|pack|1|victory.script| info onlyonce$
undo|two_snakes|1|undo.script| trace redo$
hint|pack|5|hint.script| trace hint 
hint_off_frame|beyond|1|hint-off-frame.script| trace hint 
TABLE

# The sandbox's alternative pieces, each level with its own script.
for level in 1 2 3 4 5 6 7; do
  compare "sandbox$level" "$sandbox" "$level" "$sandbox/00$level.script"
  played "sandbox$level"
done

# The promotion feed with no network (the wasm build has no downloads: with
# the network on, its feed fails for another reason than the desktop's).
compare promo_offline "$pack" 0 "$scripts/promo.script" --promo-base http://127.0.0.1:9 \
  --promo-load --network off
played promo_offline
grep -q ' trace host MoreGame$' "$work/promo_offline.native.out" || fail "promo: no More games"

# Bad input ends both runs the same way: status 2 and the same message.
printf 'press 1,1\nbogus\n' > "$work/bad.script"
compare bad_script "$pack" 1 "$work/bad.script"
refused bad_script
mkdir -p "$work/broken"
printf 'snakegrid-level 1\nsize 0 0\n' > "$work/broken/001.level"
compare bad_level "$work/broken" 1 "$scripts/drag.script"
refused bad_level
compare missing_level "$work/no-such-folder" 1 "$scripts/drag.script"
refused missing_level
compare bad_option "$pack" 1 "$scripts/drag.script" --fps 0
refused bad_option

# Autoplay of every level gives the same lines (the whole pack in one run:
# with wasm-ld's default stack of 64 KiB it ran past its end and overwrote
# data, which showed only late in the run), and so do two levels played by
# the Hint button. It plays on a scratch data
# folder in the temporary folder, removed at the end: the player's own folder
# ($HOME's) is never touched.
mkdir -p "$work/home" "$work/tmp"
for range in 1-275 "5-6 --autoplay-hints"; do
  env -u XDG_DATA_HOME HOME="$work/home" TMPDIR="$work/tmp" \
    "$SNAKEGRID" --autoplay $range --seed 3 < /dev/null > "$work/autoplay.native" 2>&1 ||
    fail "native autoplay $range exited $?"
  "${runner[@]}" --autoplay $range --seed 3 < /dev/null > "$work/autoplay.wasm" 2>&1 ||
    fail "wasm autoplay $range exited $?: $(tail -3 "$work/autoplay.wasm")"
  cmp -s "$work/autoplay.native" "$work/autoplay.wasm" || {
    diff "$work/autoplay.native" "$work/autoplay.wasm" | head -20 >&2
    fail "autoplay $range differs"
  }
  grep -q "autoplay ${range%%-*} won" "$work/autoplay.native" || fail "autoplay $range did not win"
  left=$(find "$work/home" "$work/tmp" -mindepth 1)
  [ -z "$left" ] || fail "autoplay $range left files: $left"
done
echo "wasm runner: ok"
