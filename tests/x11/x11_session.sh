#!/usr/bin/env bash
# What the X-level journeys share: a display of their own, the program started and stopped on it,
# pictures of its window and the waits on them. Sourced; the script sets `failure_shot` (the file
# name a failure's last picture is saved under) before it calls anything here.
#
# Exits 77 (skipped) only where no X server or the tools can be had.

for tool in Xvfb xdotool import compare convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done
mkdir -p "$shots"
work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for last in now prev; do
    [ -f "$work/$last.png" ] && cp "$work/$last.png" "$shots/$failure_shot" && break
  done
  [ -f "$work/app.log" ] && tail -40 "$work/app.log"
  exit 1
}

# A display of our own with one screen of that size (WxH), in place of the one before.
start_display() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -f "$work/display"
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! [ -s "$work/display" ]; then
    echo "SKIP: no X server could be started here: $(tail -1 "$work/xvfb.log")"
    exit 77
  fi
  export DISPLAY=":$(head -1 "$work/display")"
}

export QT_QPA_PLATFORM=xcb
export LECTORIO_DATA_DIR="$work/data" LECTORIO_DOCUMENTS_DIR="$work/documents"
# No account server: a port where nothing listens answers at once.
export SUPABASE_URL=http://127.0.0.1:9 SUPABASE_PUBLISHABLE_KEY=none
mkdir -p "$LECTORIO_DATA_DIR" "$LECTORIO_DOCUMENTS_DIR"

window=
# The window's own picture: its places below are the window's, wherever it stands on the screen.
snap() {
  import -window "$window" "$work/$1.png" 2>>"$work/snap.log" \
    || echo "no picture of the window for $1: $(tail -1 "$work/snap.log")" >&2
}
# The whole screen's.
snap_screen() { import -window root "$1" 2>/dev/null; }
# How many pixels of a region (WxH+X+Y) differ between two pictures.
differing() {
  local a=$1 b=$2 region=$3 count
  convert "$work/$a.png" -crop "$region" +repage "$work/crop-a.png"
  convert "$work/$b.png" -crop "$region" +repage "$work/crop-b.png"
  count=$(compare -metric AE -fuzz 4% "$work/crop-a.png" "$work/crop-b.png" null: 2>&1)
  echo "${count%% *}"
}
# The share, in %, of pixels of a region that differ between two pictures.
changed() {
  local size=${3%%+*}
  awk -v d="$(differing "$1" "$2" "$3")" -v w="${size%x*}" -v h="${size#*x}" 'BEGIN { printf "%d", d * 100 / (w * h) }'
}
# Waits until the screen holds still: two pictures a moment apart alike but for what keeps moving
# on its own (the welcome's slow orbit).
settle() {
  local region
  eval "$(xdotool getwindowgeometry --shell "$window")"
  region="${WIDTH}x${HEIGHT}+0+0"
  snap prev
  for _ in $(seq 300); do
    sleep 0.2
    snap now
    [ "$(changed prev now "$region")" -le 5 ] && return 0
    mv "$work/now.png" "$work/prev.png"
  done
  fail "the screen never came to rest"
}
# Waits until at least $3 % of the region differs from picture $1.
await_change() {
  local from=$1 region=$2 share=$3 what=$4
  for _ in $(seq 300); do
    snap now
    [ "$(changed "$from" now "$region")" -ge "$share" ] && return 0
    sleep 0.1
  done
  echo "last share $(changed "$from" now "$region") of $region vs $from" >&2
  cp "$work/$from.png" "$shots/${failure_shot%.png}-from.png" 2>/dev/null
  fail "$what"
}
# Waits until something is drawn in a region that was plain: a control standing where a loading
# ring or an empty card stood, which the whole screen's rest, tolerant of slow motion, does not see.
await_drawn() {
  local region=$1 what=$2
  for _ in $(seq 300); do
    snap drawn
    [ "$(convert "$work/drawn.png" -crop "$region" +repage -format %k info:)" -gt 8 ] && return 0
    sleep 0.2
  done
  fail "$what"
}
click() { xdotool mousemove --window "$window" --sync "$1" "$2" click 1; }

start() {
  "$program" >>"$work/app.log" 2>&1 &
  app_pid=$!
  # One search ends at an X error when any window it looks at goes meanwhile (a
  # popup closing as the program starts), so the search is made again until the
  # window is there, while the program runs, for at most 120 s as before.
  window=
  for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name '^Lectorio$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.2
  done
  [ -n "$window" ] || fail "the window did not appear"
  settle
}
# A first start's welcome, past it without setting anything up (the window at 1280x800).
skip_welcome() {
  snap before
  click 640 763 # Skip setup
  await_change before 1280x800+0+0 30 "Skip setup did nothing"
  settle
  snap before
  click 640 679 # Skip for now
  await_change before 1280x800+0+0 30 "Skip for now did nothing"
  settle
}
stop() {
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null
  app_pid=
}
# Waits for the program to end by itself; its exit status in `ended`.
await_exit() {
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "$1"
  wait "$app_pid" 2>/dev/null
  ended=$?
  app_pid=
}
