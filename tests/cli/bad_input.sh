#!/usr/bin/env bash
# Bad input at the command line and in files: each case's exit status, message,
# and bounds on time and memory (the cases are the table in bad_input.py).
set -euo pipefail
exec python3 "$SOURCE_DIR/tests/cli/bad_input.py"
