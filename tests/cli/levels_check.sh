#!/usr/bin/env bash
# snakegrid-levels check: the whole level pack passes, a broken file fails with
# its position, and a bad command line is a usage error.
set -uo pipefail

tool="$BINARY_DIR/tools/snakegrid-levels"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$tool" check "$SOURCE_DIR/levels" >"$work/pack.out" || fail "the pack does not pass: $(grep FAIL "$work/pack.out")"
[ "$(wc -l <"$work/pack.out")" -eq 275 ] || fail "expected 275 lines, got $(wc -l <"$work/pack.out")"
if grep -vqE '^[0-9]{3} ok par=[0-9]+ states=[0-9]+$' "$work/pack.out"; then
    fail "unexpected line: $(grep -vE '^[0-9]{3} ok par=[0-9]+ states=[0-9]+$' "$work/pack.out" | head -1)"
fi
[ "$(head -1 "$work/pack.out" | cut -d' ' -f1)" = 001 ] || fail "the first line is not level 001"
[ "$(tail -1 "$work/pack.out" | cut -d' ' -f1)" = 275 ] || fail "the last line is not level 275"

printf 'snakegrid-level 1\nsize 4 4\nexit 3,3 up\nsnake 1 0,0 0,1 9,9\n' >"$work/bad.level"
"$tool" check "$SOURCE_DIR/levels/001.level" "$work/bad.level" >"$work/bad.out"
status=$?
[ "$status" -eq 1 ] || fail "check of a bad file exited $status, not 1"
expected="bad.level FAIL $work/bad.level:4:17: snake 1: cell 9,9 is outside the 4x4 board"
[ "$(sed -n 2p "$work/bad.out")" = "$expected" ] || fail "got '$(sed -n 2p "$work/bad.out")'"
grep -qE '^001 ok par=2 states=[0-9]+$' "$work/bad.out" || fail "the good file is not reported ok"

"$tool" check 2>"$work/usage.err"
status=$?
[ "$status" -eq 2 ] || fail "check without files exited $status, not 2"
grep -q 'usage: snakegrid-levels' "$work/usage.err" || fail "no usage message"
echo "levels_check: ok"
