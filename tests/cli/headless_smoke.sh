#!/usr/bin/env bash
# The headless program's outer contract: log lines as FRAME LEVEL TEXT, the
# home scene's start in the trace, a dump that parses, and status 2 with one
# message on standard error for a bad option or a bad script.
source "$SOURCE_DIR/tests/support/cli_test.sh"
cli_test "headless smoke"

# Runs the program in the work folder; leaves out.txt, err.txt and status.
run() {
    status=0
    (cd "$work" && "$SNAKEGRID" "$@" > out.txt 2> err.txt) || status=$?
}

show() {
    echo "--- stdout" >&2
    cat "$work/out.txt" >&2
    echo "--- stderr" >&2
    cat "$work/err.txt" >&2
}

run --headless --frames 3 --trace --dump out.json --data-dir "$work/data"
[ "$status" -eq 0 ] || { show; fail "a plain run exited $status"; }
[ -s "$work/out.txt" ] || fail "a traced run printed no log line"
if grep -Evq '^[0-9]+ (info|warning|error|trace) ' "$work/out.txt"; then
    show
    fail "a line is not FRAME LEVEL TEXT"
fi
grep -qx '0 trace scene start 0 Home' "$work/out.txt" || { show; fail "no home scene start"; }
python3 -m json.tool "$work/out.json" > /dev/null || fail "out.json does not parse"

# Exits 2 with exactly one line on standard error, which must contain $1.
expect_rejected() {
    local message=$1
    shift
    run "$@"
    [ "$status" -eq 2 ] || { show; fail "expected status 2 for '$*', got $status"; }
    local lines
    lines=$(wc -l < "$work/err.txt")
    [ "$lines" -eq 1 ] || { show; fail "expected one line on stderr for '$*', got $lines"; }
    grep -qF -- "$message" "$work/err.txt" || { show; fail "stderr lacks '$message'"; }
}

expect_rejected '--no-such-option' --headless --no-such-option --data-dir "$work/data"

printf 'frames 1\nleap 3,3\n' > "$work/unknown.script"
expect_rejected 'script:2: ' --headless --script "$work/unknown.script" --data-dir "$work/data"
grep -q '^script:2: ' "$work/err.txt" || { show; fail "the message does not start with script:2:"; }

printf 'click NoSuchButton\n' > "$work/click.script"
expect_rejected 'script:1: no active button named "NoSuchButton"' \
    --headless --script "$work/click.script" --data-dir "$work/data"

echo "headless smoke: ok"
