# Sourced by the scenario tests of tests/cli. `cli_test NAME` makes the scratch
# folder $work, removed when the test ends; `fail MESSAGE` ends the test with
# "NAME: MESSAGE" on standard error, followed by the last run's log
# ($work/run.log) when there is one.
set -euo pipefail

cli_test() {
    test_name=$1
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}

fail() {
    echo "$test_name: $*" >&2
    [ -f "$work/run.log" ] && cat "$work/run.log" >&2
    exit 1
}
