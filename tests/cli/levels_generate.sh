#!/usr/bin/env bash
# snakegrid-levels generate and solve: a seed prints the same level twice, the
# level passes check, and solve prints one step per line.
set -uo pipefail

tool="$BINARY_DIR/tools/snakegrid-levels"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$tool" generate --seed 11 --difficulty 3 --snakes 3 >"$work/a.level" 2>/dev/null || fail "generate failed"
"$tool" generate --seed 11 --difficulty 3 --snakes 3 >"$work/b.level" 2>/dev/null || fail "generate failed"
cmp -s "$work/a.level" "$work/b.level" || fail "the same seed printed two different levels"
[ "$(grep -c '^snake ' "$work/a.level")" -eq 3 ] || fail "expected three snakes"

"$tool" check "$work/a.level" >"$work/check.out" || fail "the generated level fails: $(cat "$work/check.out")"
par=$(sed -E 's/.* par=([0-9]+) .*/\1/' "$work/check.out")

"$tool" solve "$work/a.level" >"$work/solve.out" 2>/dev/null || fail "solve failed"
[ "$(wc -l <"$work/solve.out")" -eq "$par" ] || fail "solve printed $(wc -l <"$work/solve.out") steps, par is $par"
if grep -vqE '^snake [1-3] to [0-9]+,[0-9]+$' "$work/solve.out"; then
    fail "unexpected step line: $(grep -vE '^snake [1-3] to [0-9]+,[0-9]+$' "$work/solve.out" | head -1)"
fi

"$tool" generate --snakes 2 >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fail "generate without a seed exited $status, not 2"
echo "levels_generate: ok"
