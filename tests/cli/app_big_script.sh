#!/usr/bin/env bash
# Big scripts cost about their size: a 16 MiB script of one move line (four
# million positions) and one of 1.8 million `frames 0` lines are each checked
# whole before the first frame, and the run's peak memory stays under 64 MiB
# (holding them as commands took over 200 MiB; a sanitized build's memory is
# not the game's, so there only the runs are checked). A bad position far
# down the move line still names its line.
source "$SOURCE_DIR/tests/support/cli_test.sh"
cli_test "big script"

python3 - "$work" <<'PY'
import sys
work, size = sys.argv[1], 16 << 20
with open(f"{work}/move.script", "w") as out:
    out.write("move " + "1,1 " * ((size - 6) // 4) + "\n")
with open(f"{work}/frames.script", "w") as out:
    out.write("frames 0\n" * (size // 9))
with open(f"{work}/bad.script", "w") as out:
    out.write("frames 1\nmove " + "1,1 " * 1_000_000 + "1;1\n")
PY

# Each run from a small process of its own: a child's peak counts the memory
# of whoever forked it.
peak_kib() {
    python3 - "$SNAKEGRID" "$work" "$1" <<'PY'
import resource, subprocess, sys
game, work, name = sys.argv[1:]
run = subprocess.run([game, "--headless", "--frames", "1", "--data-dir", f"{work}/data",
                      "--script", f"{work}/{name}.script"], capture_output=True, text=True)
if run.returncode != 0:
    sys.exit(f"the {name} script exited {run.returncode}: {run.stderr}")
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
}

for name in move frames; do
    peak=$(peak_kib "$name") || fail "the $name run failed"
    [ "${SANITIZED:-0}" = 1 ] || [ "$peak" -le $((64 * 1024)) ] \
        || fail "the $name script peaked at $((peak / 1024)) MiB"
    echo "big script: $name: 16 MiB, peak $((peak / 1024)) MiB"
done

status=0
"$SNAKEGRID" --headless --data-dir "$work/data" --script "$work/bad.script" \
    > "$work/run.log" 2> "$work/error.txt" || status=$?
[ "$status" -eq 2 ] || fail "the bad move ended with status $status"
[ "$(cat "$work/error.txt")" = 'script:2: bad position "1;1"' ] \
    || fail "the bad move said: $(head -c 200 "$work/error.txt")"
