#!/usr/bin/env bash
# The program's command line, run as a terminal user runs it: --version and --help answer and end
# the run with 0, an option it does not know ends it with 2 and the usage on stderr.
#
#   command_line_test.sh <program>
set -uo pipefail

program=${1:?program}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --version and --help need no display: they answer before the window system is asked for.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$program" --version 2>"$work/err")
status=$?
[ "$status" -eq 0 ] || fail "--version exited $status: $(cat "$work/err")"
[[ "$version" =~ ^lectorio\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed \"$version\""

help=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$program" --help 2>"$work/err")
status=$?
[ "$status" -eq 0 ] || fail "--help exited $status: $(cat "$work/err")"
for wanted in "Usage: lectorio [options] [link]" "--help" "--version" "link"; do
  grep -qF -- "$wanted" <<<"$help" || fail "--help does not list \"$wanted\""
done

# An unknown option is refused once Qt has taken its own options (-platform here).
LECTORIO_DATA_DIR="$work/data" QT_QPA_PLATFORM=offscreen "$program" -platform offscreen --bogus \
  >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 2 ] || fail "--bogus exited $status"
grep -qF "Unknown option 'bogus'" "$work/err" || fail "--bogus said: $(cat "$work/err")"
grep -qF "Usage: lectorio" "$work/err" || fail "--bogus printed no usage"
[ -s "$work/out" ] && fail "--bogus printed on stdout: $(cat "$work/out")"
[ -e "$work/data" ] && fail "--bogus made the data folder"

[ "$failures" -eq 0 ] && echo "PASS: the command line answers --version, --help and --bogus"
exit $((failures > 0))
