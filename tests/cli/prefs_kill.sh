#!/usr/bin/env bash
# SIGKILLs during preference writes leave a sound store with old or new values
# (the cases and checks are in prefs_kill.py).
set -euo pipefail
exec python3 "$SOURCE_DIR/tests/cli/prefs_kill.py"
