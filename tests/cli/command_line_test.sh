#!/usr/bin/env bash
# The command lines of the program and of the local backend, run as a terminal user runs them:
# --version, --help and --help-all answer and end the run with 0, an option the program does not know
# ends it with 2 and the usage on stderr, with a display or without one, and the backend names the
# folder or database it cannot use.
#
#   command_line_test.sh <program> <local backend>
set -uo pipefail

program=${1:?program}
backend=${2:?local backend}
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
for wanted in "Usage: lectorio [options] [link]" "--help" "--version" "link" SUPABASE_URL SUPABASE_PUBLISHABLE_KEY; do
  grep -qF -- "$wanted" <<<"$help" || fail "--help does not list \"$wanted\""
done
grep -qF -- "-platform" <<<"$help" && fail "--help lists Qt's own options, which --help-all is for"
# Every variable the manual page lists, --help lists too.
manual="$(dirname "$0")/../../packaging/lectorio.1.in"
variables=$(sed -n '/^\.SH ENVIRONMENT/,/^\.SH /{/^\.B /s/^\.B //p}' "$manual")
[ -n "$variables" ] || fail "the manual page lists no environment variables"
for variable in $variables; do
  grep -qF -- "$variable" <<<"$help" || fail "--help does not list $variable, which the manual page lists"
done

# --help-all adds Qt's own options to what --help says.
help_all=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help-all 2>"$work/err")
status=$?
[ "$status" -eq 0 ] || fail "--help-all exited $status: $(cat "$work/err")"
for wanted in "Usage: lectorio [options] [link]" SUPABASE_URL "-platform <" "-style <" "-qwindowgeometry <" "-reverse"; do
  grep -qF -- "$wanted" <<<"$help_all" || fail "--help-all does not list \"$wanted\""
done

# Without a display an unknown option is refused the same way, before a window system is looked for.
for platform_option in "" "-platform offscreen" "--platform offscreen -reverse -style=fusion"; do
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LECTORIO_DATA_DIR="$work/data" \
    "$program" $platform_option --bogus >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "--bogus without a display (${platform_option:-no Qt option}) exited $status"
  grep -qF "Unknown option 'bogus'" "$work/err" || fail "--bogus without a display said: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "--bogus without a display printed on stdout: $(cat "$work/out")"
done
[ -e "$work/data" ] && fail "--bogus without a display made the data folder"

# An unknown option is refused once Qt has taken its own options (-platform here).
LECTORIO_DATA_DIR="$work/data" QT_QPA_PLATFORM=offscreen "$program" -platform offscreen --bogus \
  >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 2 ] || fail "--bogus exited $status"
grep -qF "Unknown option 'bogus'" "$work/err" || fail "--bogus said: $(cat "$work/err")"
grep -qF "Usage: lectorio" "$work/err" || fail "--bogus printed no usage"
[ -s "$work/out" ] && fail "--bogus printed on stdout: $(cat "$work/out")"
[ -e "$work/data" ] && fail "--bogus made the data folder"

# The local backend.
[[ "$("$backend" --version 2>&1)" =~ ^lectorio-local-backend\ [0-9]+\.[0-9]+\.[0-9]+$ ]] ||
  fail "the backend's --version printed \"$("$backend" --version 2>&1)\""
expect_refusal() {
  local said
  said=$("$backend" "${@:2}" 2>&1 >/dev/null)
  local status=$?
  [ "$status" -eq 2 ] || fail "the backend with ${*:2} exited $status"
  grep -qF -- "$1" <<<"$said" || fail "the backend with ${*:2} said \"$said\", not \"$1\""
}
expect_refusal "No fixtures folder at $work/missing" --port 0 --fixtures "$work/missing"
expect_refusal "Cannot use the database $work/missing/backend.sqlite: its folder $work/missing does not exist" \
  --port 0 --db "$work/missing/backend.sqlite"
expect_refusal "Cannot use the database $work: it is a folder, not a database file" --port 0 --db "$work"

# The server as run.sh starts it: its folder, database, journals and log are the user's alone,
# whatever the umask, and so is the log an earlier run left readable.
source "$(dirname "$0")/../../scripts/local-backend.sh"
mkdir -p "$work/server"
touch "$work/server/server.log" && chmod 644 "$work/server/server.log"
chmod 755 "$work/server"
umask 022
if start_local_backend "$backend" "$work/server" 0; then
  for file in "$work/server" "$work/server/server.log" "$work/server/backend.sqlite" \
    "$work/server/backend.sqlite-wal" "$work/server/backend.sqlite-shm"; do
    wanted=600
    [ -d "$file" ] && wanted=700
    mode=$(stat -c %a "$file" 2>/dev/null)
    [ "$mode" = "$wanted" ] || fail "$file has mode ${mode:-(missing)}, not $wanted"
  done
else
  fail "the local backend did not start from scripts/local-backend.sh"
fi
if [ -n "${local_backend_pid:-}" ]; then
  kill "$local_backend_pid" 2>/dev/null
  wait "$local_backend_pid" 2>/dev/null
fi

[ "$failures" -eq 0 ] && echo "PASS: the command lines answer --version, --help, --help-all and what they cannot use"
exit $((failures > 0))
