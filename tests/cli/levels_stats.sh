#!/usr/bin/env bash
# snakegrid-levels stats on the level pack: every level measured, and the pack's
# goals met: detours from level 15, a losing step along the solution from 51,
# at least 30 % of ten-step random walks lost from 101, par never falling by more
# than a quarter except where a snake is added, and every band of 25 harder than
# the one before.
source "$SOURCE_DIR/tests/support/cli_test.sh"
cli_test "levels stats"

tool="$BINARY_DIR/tools/snakegrid-levels"

# The pack's goals are a property of its files, checked on the plain build. A
# sanitized build (many times slower) measures one level of each band of 25
# instead: the same code paths, under the sanitizers, in a fraction of the time.
if [ "${SANITIZED:-0}" = 1 ]; then
    sample=()
    for n in 1 26 51 76 101 126 151 176 201 226 251 275; do
        sample+=("$SOURCE_DIR/levels/$(printf %03d "$n").level")
    done
    "$tool" stats --bands 3 --threads 4 "${sample[@]}" >"$work/stats.out" ||
        fail "stats failed: $(grep FAIL "$work/stats.out" | head -3)"
    [ "$(grep -c '^[0-9]\{3\} snakes=' "$work/stats.out")" -eq 12 ] || fail "expected 12 level lines"
    [ "$(grep -c '^band ' "$work/stats.out")" -eq 4 ] || fail "expected 4 band lines"
    echo "levels_stats: ok (a sample of the pack, sanitized)"
    exit 0
fi

"$tool" stats --bands 25 --threads 4 "$SOURCE_DIR/levels" >"$work/stats.out" ||
    fail "stats failed: $(grep FAIL "$work/stats.out" | head -3)"
[ "$(grep -c '^[0-9]\{3\} snakes=' "$work/stats.out")" -eq 275 ] || fail "expected 275 level lines"
[ "$(grep -c '^band ' "$work/stats.out")" -eq 11 ] || fail "expected 11 band lines"

problems=$(awk '
    function value(name,    i, pair) {
        for (i = 2; i <= NF; ++i) {
            split($i, pair, "=")
            if (pair[1] == name) return pair[2]
        }
        print "line without " name ": " $0
        return 0
    }
    /^[0-9][0-9][0-9] / {
        n = $1 + 0
        par = value("par"); snakes = value("snakes")
        if (n >= 15 && value("detour") < 1) print $1 " has no detour"
        if (n >= 51 && value("traps") < 1) print $1 " has no losing step along its solution"
        if (n >= 101 && value("lost10") < 0.30) print $1 " loses only " value("lost10") " of random walks"
        if (n > 1 && snakes == lastSnakes && 4 * par < 3 * lastPar) print $1 " par falls from " lastPar " to " par
        lastPar = par; lastSnakes = snakes
    }
    /^band / {
        difficulty = value("difficulty")
        if (bands > 0 && difficulty <= lastDifficulty) print $2 " is not harder than the band before"
        lastDifficulty = difficulty; ++bands
    }
' "$work/stats.out")
[ -z "$problems" ] || fail "$problems"
echo "levels_stats: ok"
