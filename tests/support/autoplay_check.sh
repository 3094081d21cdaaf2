# Shared by the autoplay scenario tests: `autoplay_check WHAT [OPTION...]`
# plays the whole pack with the options given and wants all 275 won, then
# plays a level with no solution and wants status 1 and its FAILED line.
# Afterwards $work holds the runs' output (pack.txt, bad.txt) for more checks.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

autoplay_check() {
    local what=$1
    shift
    "$SNAKEGRID" --headless --autoplay 1-275 "$@" > "$work/pack.txt"
    local won
    won=$(grep -c ' info autoplay [0-9]* won frames=[0-9]* steps=[0-9]*$' "$work/pack.txt")
    [ "$won" -eq 275 ] || { echo "$what: won $won of 275"; grep FAILED "$work/pack.txt"; exit 1; }

    # The tail blocks the head's only way out: no solution.
    mkdir -p "$work/levels"
    cat > "$work/levels/001.level" <<'LEVEL'
snakegrid-level 1
size 3 3
exit 2,1 right
snake 1 0,0 0,1 1,1 1,0
hole 2,0
hole 2,2
hole 1,2
hole 0,2
LEVEL
    local status=0
    "$SNAKEGRID" --headless --autoplay 1-1 "$@" --levels "$work/levels" > "$work/bad.txt" \
        || status=$?
    [ "$status" -eq 1 ] || { echo "$what: expected status 1, got $status"; exit 1; }
    grep -q ' error autoplay 1 FAILED ' "$work/bad.txt"
}
