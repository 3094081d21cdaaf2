#!/usr/bin/env bash
# The preference store's permission cases (read-only file and folder, an
# unreadable file) as an ordinary user: file modes do not bind root, so under
# root those cases would only skip. Every case must run; none may skip.
set -euo pipefail
work=$(mktemp -d /tmp/snakegrid-prefs-XXXXXX)
trap 'rm -rf "$work"' EXIT
# A copy the unprivileged user can run, wherever the build tree lies.
cp "$BINARY_DIR/tests/test_engine" "$work/test_engine"
mkdir "$work/tmp"
chmod 755 "$work" "$work/test_engine"
run=()
if [ "$(id -u)" = 0 ]; then
  chown nobody:nogroup "$work/tmp"
  run=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 700 "$work/tmp"
status=0
TMPDIR="$work/tmp" "${run[@]}" "$work/test_engine" \
  --gtest_filter='*PreferencesStore*:*UnwritableFolder*:*DamagedFile*' > "$work/out.txt" 2>&1 ||
  status=$?
cat "$work/out.txt"
[ "$status" = 0 ]
# The child case is a helper that only runs inside a cross-process test.
if grep -E '^\[  SKIPPED \] [^ ]+ \(' "$work/out.txt" | grep -v 'PreferencesStoreChild.Run'; then
  echo "permission cases were skipped as $("${run[@]}" id -un)" >&2
  exit 1
fi
