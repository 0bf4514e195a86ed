#!/usr/bin/env bash
# Runs one test executable. The leak checker's stop-the-world tracer now and
# then faults at exit on a loaded machine, failing a run whose tests and leak
# check never got to answer; such a run, and only such a run, is made once more.
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
if [ "$rc" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$log" \
    && ! grep -qE "^FAIL!|ERROR: (Address|LeakSanitizer: detected|UndefinedBehavior)" "$log"; then
  echo "The leak checker itself crashed at exit; running the area once more."
  "$@"
  rc=$?
fi
exit "$rc"
