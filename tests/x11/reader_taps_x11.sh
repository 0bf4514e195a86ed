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
failure_shot=x11-reader-taps-failure-1280x800.png
# shellcheck source=x11_session.sh
source "$(dirname "$0")/x11_session.sh"
start_display 1600x1000

# The first start: at the design's size in the middle of a screen with room for it, past the
# welcome without setting anything up, then the coachmark's verse.
start
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 800 ] && [ "$X" -eq 160 ] && [ "$Y" -eq 100 ] ||
  fail "the first window stands at ${WIDTH}x${HEIGHT}+${X}+${Y}, not 1280x800 in the middle of the screen"
skip_welcome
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
# The study shows a ring until its lookups have answered, then its Full page button.
await_drawn 100x20+1119+293 "the word study never showed its Full page button"
settle
cp "$work/now.png" "$shots/x11-word-study-1280x800.png"
snap word_study
click 1169 303 # Full page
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
await_exit "Ctrl+Q did not quit"
echo "PASS: the reader answered every click, the drag, the word study's Full page and the keys of the second start"
