# Sourced by the window tests: starts Xvfb on a display the server picks for
# itself (-displayfd), so tests running at the same time never share one.
# start_xvfb WIDTHxHEIGHT sets xvfb_pid and exports DISPLAY; the caller's
# cleanup kills xvfb_pid. Answers 1 when no server came up within ten seconds.
start_xvfb() {
    local size=$1 number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3> "$number_file" > /dev/null 2>&1 &
    xvfb_pid=$!
    local number=""
    for _ in $(seq 1 200); do
        number=$(head -n 1 "$number_file")
        [ -n "$number" ] && [ -e "/tmp/.X11-unix/X$number" ] && break
        number=""
        sleep 0.05
    done
    rm -f "$number_file"
    [ -n "$number" ] || return 1
    export DISPLAY=":$number"
}
