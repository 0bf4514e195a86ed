#!/usr/bin/env bash
# The reader's date strip under a real X server, driven with xdotool as a user drives it: switched on
# in Reading & Text, then pressed and let go, then pressed, dragged and held. While the button is
# down, the peek card floats under the strip where the pointer is and follows it; held still, the
# strip zooms and the card stays; let go, the card goes and the passage it named opens. Exits 77 (skipped) only where no X
# server or xdotool can be had.
#
#   chronology_peek_x11.sh <program> <screenshot folder>
set -uo pipefail

program=${1:?program}
shots=${2:?screenshot folder}
failure_shot=x11-chronology-peek-failure-1280x800.png
# shellcheck source=x11_session.sh
source "$(dirname "$0")/x11_session.sh"
start_display 1600x1000

start
skip_welcome
xdotool key Escape # the reader's coachmark
settle

# Reading & Text from the account menu (a menu of its own window, drawn over the rail's foot), and
# its Chronological Timeline switch.
snap before
click 80 766 # Account
await_change before 140x120+5+620 20 "the account button opened no menu"
click 70 655 # Reading & Text
await_change before 1000x700+250+60 30 "Reading & Text did not open from the account menu"
settle
snap before
click 1220 608 # Chronological Timeline
await_change before 60x30+1190+593 20 "the Chronological Timeline switch did not turn"
settle
snap before
click 72 118 # Bible
await_change before 1000x60+250+55 30 "back in the Bible, no date strip shows"
settle

strip_y=72
# The inside of the card that hangs under the pointer at x: 232 wide and centred on it, from 8 below
# the strip, kept 10 from the window's edges.
card_under() {
  local left=$(($1 - 116))
  [ "$left" -lt 10 ] && left=10
  echo "200x110+$((left + 16))+125"
}
# Below the strip and the meta row, as far from x as the window allows.
away_from() {
  if [ "$1" -lt 760 ]; then echo "200x110+1000+125"; else echo "200x110+300+125"; fi
}

# The strip's middle, where a held point is drawn once the strip has zoomed about it.
strip_middle=752
# The region of picture $1 that holds the whole card: under the pointer at $2, or under the strip's
# middle once the pointer has rested for the dwell (550 ms, which a loaded machine's pictures can
# outlast) and the strip has zoomed. Nothing while the card is on its way between the two.
card_in() {
  local at
  for at in "$2" "$strip_middle"; do
    if [ "$(changed page "$1" "$(card_under "$at")")" -ge 75 ]; then
      card_under "$at"
      return
    fi
  done
}
# Waits for a picture $1 with the whole card in it, under the pointer at $2 or, once the strip has
# zoomed, under its middle; sets card_region.
card_region=
await_card() {
  for _ in $(seq 300); do
    snap "$1"
    card_region=$(card_in "$1" "$2")
    if [ -n "$card_region" ]; then
      [ "$card_region" = "$(card_under "$2")" ] || [ "$(changed page "$1" 1000x20+250+62)" -ge 30 ] \
        || fail "$3: the card stood at the strip's middle, yet the strip had not zoomed"
      return
    fi
    sleep 0.1
  done
  [ "$1" = now ] || cp "$work/$1.png" "$work/now.png"
  fail "$3"
}

# Pressed: the card shows under the pointer, and nowhere else.
snap page
xdotool mousemove --window "$window" --sync 420 "$strip_y" mousedown 1
await_card now 420 "pressed, the strip showed no peek card under the pointer"
[ "$(changed page now "$(away_from 420)")" -le 2 ] || fail "pressed, the page changed away from the pointer"
cp "$work/now.png" "$shots/x11-chronology-peek-pressed-1280x800.png"

# Let go: the reader opens the passage the card named, and the card goes from where it stood.
await_card pressed 420 "held, the peek card went away"
echo "let go with the card at $card_region"
xdotool mouseup 1
await_change pressed 900x300+280+140 25 "let go, the reader opened nothing"
await_change pressed "$card_region" 40 "let go, the peek card stayed over the text"
settle

# Dragged: the card follows the pointer. Pressed and dragged in one stroke, so the drag ends
# before the strip's dwell can run out, however long the checks above took.
snap page
moves=()
for x in 480 560 640 720 800; do
  moves+=(mousemove --window "$window" --sync "$x" "$strip_y")
done
xdotool mousemove --window "$window" --sync 420 "$strip_y" mousedown 1 "${moves[@]}"
await_change page "$(card_under 800)" 40 "dragged along the strip, the peek card did not follow the pointer"
[ "$(changed page now "$(card_under 420)")" -le 2 ] || fail "dragged, a card was left where the press began"

# Held still: the strip zooms about the point and the card stays. The strip before the press is
# the unzoomed one, whenever the dwell ran out.
await_change page 1000x20+250+62 30 "held still on the strip, it did not zoom"
settle
[ "$(changed page now "$(card_under 800)")" -ge 40 ] || fail "held, the peek card went away"
cp "$work/now.png" "$shots/x11-chronology-peek-held-1280x800.png"

# Let go: the reader opens the passage the card named, and the card is gone from over it.
snap held
xdotool mouseup 1
await_change held 900x300+280+140 25 "let go, the reader opened nothing"
await_change held "$(card_under 800)" 40 "let go, the peek card stayed over the text"
settle
cp "$work/now.png" "$shots/x11-chronology-peek-released-1280x800.png"
xdotool key ctrl+q
await_exit "Ctrl+Q did not quit"
[ "$ended" -eq 0 ] || fail "Ctrl+Q ended the program with status $ended"
echo "PASS: the date strip's peek card showed pressed, followed the drag, stayed while held and went on release"
