# Sourced by the offscreen screenshot tests (after cli_test.sh).
# `screenshot NAME SCENE SCRIPT LEVELS SCREEN DATA [OPTION...]` plays
# $work/SCRIPT.txt headless on scene SCENE of the levels in LEVELS at SCREEN
# pixels, with the data folder $work/data-DATA, and writes the last frame to
# $work/NAME.png (the run's log to $work/NAME.log); the picture is kept as
# $artifacts/${shot_prefix}NAME.png. A run that fails or writes no picture
# fails the test.
screenshot() {
    local name=$1 scene=$2 script=$3 levels=$4 screen=$5 data=$6 status=0
    shift 6
    SDL_VIDEODRIVER=offscreen "$SNAKEGRID" --headless --levels "$levels" --scene "$scene" \
        --screen "$screen" --seed 3 --script "$work/$script.txt" --data-dir "$work/data-$data" \
        --screenshot "$work/$name.png" "$@" > "$work/$name.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || { cat "$work/$name.log" >&2; fail "the $name run exited $status"; }
    [ -s "$work/$name.png" ] || fail "the $name run wrote no screenshot"
    cp "$work/$name.png" "$artifacts/${shot_prefix}$name.png"
}
