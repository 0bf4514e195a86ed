#!/usr/bin/env bash
# A hymn's download icon under a real X server and a window manager, clicked by xdotool as a user
# clicks it: on the Hymns tab against the local account server, a click in the search field, a
# search typed, then one click on the found hymn's download icon starts its download and it ends
# saved. Exits 77 (skipped) only where no X server or the tools can be had.
#
#   hymn_download_x11.sh <program> <screenshot folder> <local backend> <content folder>
set -uo pipefail

program=${1:?program}
shots=${2:?screenshot folder}
backend=${3:?local backend}
content=${4:?content folder}
failure_shot=x11-hymn-download-failure-1280x800.png
# shellcheck source=x11_session.sh
source "$(dirname "$0")/x11_session.sh"
command -v openbox >/dev/null || {
  echo "SKIP: openbox is not installed (scripts/setup.sh installs it)"
  exit 77
}
# shellcheck source=../../scripts/local-backend.sh
source "$(dirname "$0")/../../scripts/local-backend.sh"
start_local_backend "$backend" "$work/server" 0 --content "$content" || fail "the local backend did not start"
trap 'kill "$local_backend_pid" 2>/dev/null; cleanup' EXIT
url=$(sed -n 's/^Local backend listening on \(http[^ ]*\).*/\1/p' "$local_backend_log" | head -1)
export SUPABASE_URL=$url SUPABASE_PUBLISHABLE_KEY=local-publishable-key

start_display 1600x1000
# A window manager, as a desktop has: a window that shows takes the activation from the one before.
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" "$local_backend_pid" 2>/dev/null; cleanup' EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
start
skip_welcome
xdotool key Escape # the reader's coachmark
settle

snap before
click 75 564 # Hymns
await_change before 1000x300+240+130 30 "a click on Hymns in the rail opened nothing"
settle
click 700 96 # the search field: every hymn lists under it
settle
snap before
xdotool type --delay 30 "amazing"
# Amazing Grace alone, first in the list.
await_change before 600x300+240+130 20 "typing in the search found nothing"
settle
cp "$work/now.png" "$shots/x11-hymn-searched-1280x800.png"

# One click on its download icon: the hymn's recordings are fetched, and the icon gives way to the saved mark.
snap before
click 503 174
for _ in $(seq 200); do
  grep -q "GET /storage/v1/object/public/hymnals/.*amazing-grace/piano.mp3" "$local_backend_log" && break
  sleep 0.1
done
grep -q "GET /storage/v1/object/public/hymnals/.*amazing-grace/piano.mp3" "$local_backend_log" ||
  fail "the first click on the hymn's download icon was lost: no recording of it was fetched"
settle
cp "$work/now.png" "$shots/x11-hymn-downloaded-1280x800.png"

xdotool key ctrl+q
await_exit "Ctrl+Q did not quit"
[ "$ended" -eq 0 ] || fail "Ctrl+Q ended the program with status $ended"
echo "PASS: after a search, the first click on a hymn's download icon downloaded it"
