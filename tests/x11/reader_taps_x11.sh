#!/usr/bin/env bash
# The reader under a real X server, driven as a user drives it: the program started twice on one
# data folder (through the welcome the first time), then mouse clicks from xdotool on the text, the
# title and the translation pill, each of which must open what it opens, and Escape, which must put
# it away again; then the keys that turn the chapter, search and quit. Exits 77 (skipped) only where
# no X server or xdotool can be had.
#
#   reader_taps_x11.sh <program> <screenshot folder>
set -uo pipefail

program=${1:?program}
shots=${2:?screenshot folder}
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
    [ -f "$work/$last.png" ] && cp "$work/$last.png" "$shots/x11-reader-taps-failure-1280x800.png" && break
  done
  [ -f "$work/app.log" ] && tail -40 "$work/app.log"
  exit 1
}

# A display of our own.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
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
export QT_QPA_PLATFORM=xcb
export LECTORIO_DATA_DIR="$work/data" LECTORIO_DOCUMENTS_DIR="$work/documents"
# No account server: a port where nothing listens answers at once.
export SUPABASE_URL=http://127.0.0.1:9 SUPABASE_PUBLISHABLE_KEY=none
mkdir -p "$LECTORIO_DATA_DIR" "$LECTORIO_DOCUMENTS_DIR"

window=
# The window's own picture: its places below are the window's, wherever it stands on the screen.
snap() { import -window "$window" "$work/$1.png" 2>/dev/null; }
# The share, in %, of pixels of a region (WxH+X+Y) that differ between two pictures.
changed() {
  local a=$1 b=$2 region=$3 size differing
  size=${region%%+*}
  convert "$work/$a.png" -crop "$region" +repage "$work/crop-a.png"
  convert "$work/$b.png" -crop "$region" +repage "$work/crop-b.png"
  differing=$(compare -metric AE -fuzz 4% "$work/crop-a.png" "$work/crop-b.png" null: 2>&1)
  awk -v d="${differing%% *}" -v w="${size%x*}" -v h="${size#*x}" 'BEGIN { printf "%d", d * 100 / (w * h) }'
}
# Waits until the screen holds still: two pictures a moment apart alike but for what keeps moving
# on its own (the welcome's slow orbit).
settle() {
  snap prev
  for _ in $(seq 300); do
    sleep 0.2
    snap now
    [ "$(changed prev now 1280x800+0+0)" -le 5 ] && return 0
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
  fail "$what"
}
click() { xdotool mousemove --window "$window" --sync "$1" "$2" click 1; }

start() {
  "$program" >>"$work/app.log" 2>&1 &
  app_pid=$!
  window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Lectorio$' | head -1)
  [ -n "$window" ] || fail "the window did not appear"
  settle
}
stop() {
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null
  app_pid=
}

# The first start: at the design's size in the middle of a screen with room for it, past the
# welcome without setting anything up, then the coachmark's verse.
start
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 800 ] && [ "$X" -eq 160 ] && [ "$Y" -eq 100 ] ||
  fail "the first window stands at ${WIDTH}x${HEIGHT}+${X}+${Y}, not 1280x800 in the middle of the screen"
snap before
click 640 763 # Skip setup
await_change before 1280x800+0+0 30 "Skip setup did nothing"
settle
snap before
click 640 679 # Skip for now
await_change before 1280x800+0+0 30 "Skip for now did nothing"
settle
snap coachmark
click 580 96 # the highlighted first verse
await_change coachmark 1280x800+0+0 10 "the coachmark's verse did not answer"
settle
stop

# The second start opens Genesis 1 at its top; a tap anywhere on its text opens the verse pane.
start
cp "$work/now.png" "$shots/x11-second-start-1280x800.png"
pane=420x600+835+140
# A word's study, from a word tapped on the chapter's first line and the pane's Word toggle, and
# its Full page button where it stands once the verses are counted: the lexicon page opens; Alt+Left
# comes back to the text, which has the keys again: Right turns the chapter, Left turns it back.
snap before
click 420 95 # "beginning"
await_change before "$pane" 25 "a tap on a word opened no pane"
settle
snap verse_pane
click 1006 112 # Word
await_change verse_pane "$pane" 25 "the pane's Word toggle showed no word study"
settle
cp "$work/now.png" "$shots/x11-word-study-1280x800.png"
snap word_study
click 1169 228 # Full page
await_change word_study 1000x700+250+60 40 "the word study's Full page button opened no lexicon page"
settle
cp "$work/now.png" "$shots/x11-full-page-1280x800.png"
snap lexicon_page
xdotool key alt+Left
await_change lexicon_page 1000x700+250+60 40 "Alt+Left did not leave the lexicon page"
settle
cp "$work/now.png" "$work/open.png"
xdotool key Escape
await_change open "$pane" 25 "Escape did not close the word study"
settle
snap before
xdotool key Right
await_change before 900x300+280+80 25 "back from the lexicon page, Right did not turn the chapter"
settle
snap before
xdotool key Left
await_change before 900x300+280+80 25 "Left did not turn the chapter back"
settle

# Past the end of a line, between two words, then on words across the first lines.
for point in "1195 205" "353 95" "300 150" "610 178" "920 233" "1180 122"; do
  snap before
  # shellcheck disable=SC2086
  click $point
  await_change before "$pane" 25 "a click on the text at $point opened no verse pane"
  settle
  cp "$work/now.png" "$work/open.png"
  xdotool key Escape
  await_change open "$pane" 25 "Escape did not close the pane opened at $point"
  settle
done
cp "$work/now.png" "$shots/x11-after-taps-1280x800.png"

# A mouse drag over the text, from the first line's first word to the fourth line, selects the run
# and opens its pane when the button is let go.
snap before
xdotool mousemove --window "$window" --sync 360 95 mousedown 1
for point in "420 110" "560 130" "700 150" "820 170" "900 178"; do
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" --sync $point
done
xdotool mouseup 1
await_change before "$pane" 25 "a drag over the text opened no pane"
settle
cp "$work/now.png" "$shots/x11-drag-select-1280x800.png"
cp "$work/now.png" "$work/open.png"
xdotool key Escape
await_change open "$pane" 25 "Escape did not close the pane the drag opened"
settle

# The title opens the passage picker; the translation pill its menu.
snap before
click 340 32
await_change before 700x500+280+60 25 "the title opened no picker"
settle
cp "$work/now.png" "$shots/x11-picker-1280x800.png"
cp "$work/now.png" "$work/open.png"
xdotool key Escape
await_change open 700x500+280+60 25 "Escape did not close the picker"
settle
snap before
click 1227 31
await_change before 300x600+950+80 25 "the translation pill opened no menu"
settle
cp "$work/now.png" "$work/open.png"
xdotool key Escape
await_change open 300x600+950+80 25 "Escape did not close the translation menu"
settle

# A tap as a menu fades out reaches what lies below it: Escape closes the translation menu, and the
# title tapped at once opens the passage picker as it did above.
cp "$shots/x11-picker-1280x800.png" "$work/picker.png"
snap before
click 1227 31
await_change before 300x600+950+80 25 "the translation pill opened no menu"
settle
xdotool key Escape mousemove --window "$window" --sync 340 32 click 1
settle
[ "$(changed picker now 700x500+280+60)" -le 5 ] ||
  fail "a tap on the title as the translation menu faded out opened no picker"
cp "$work/now.png" "$shots/x11-tap-as-menu-fades-1280x800.png"
cp "$work/now.png" "$work/open.png"
xdotool key Escape
await_change open 700x500+280+60 25 "Escape did not close the picker"
settle

# The keyboard: Right turns the chapter, Ctrl+F opens the passage search and takes what is typed,
# Ctrl+Q quits.
snap before
xdotool key Right
await_change before 900x300+280+80 25 "Right did not turn the chapter"
settle
cp "$work/now.png" "$shots/x11-right-key-1280x800.png"
snap before
xdotool key ctrl+f
await_change before 700x500+280+60 25 "Ctrl+F opened no search"
settle
# The field has the keys: what is typed searches at once, without a click into it.
snap typed_from
xdotool type --delay 60 love
await_change typed_from 700x400+280+120 10 "typing after Ctrl+F did not reach the search field"
settle
cp "$work/now.png" "$shots/x11-search-typed-1280x800.png"
cp "$work/now.png" "$work/open.png"
xdotool key Escape
await_change open 700x500+280+60 25 "Escape did not close the search"
settle
xdotool key ctrl+q
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "Ctrl+Q did not quit"
wait "$app_pid" 2>/dev/null
app_pid=
echo "PASS: the reader answered every click, the drag, the word study's Full page and the keys of the second start"
