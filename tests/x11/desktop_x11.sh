#!/usr/bin/env bash
# The window on a real X server, driven with xdotool as a user drives it: the first-run coachmark
# ends on Escape; F11 fills the screen and gives it back; Escape on the verse pane leaves the keys
# with the text, so Right turns the chapter; Return on a rail entry reached with Tab opens it; Ctrl+F
# after a click on Topics opens its own search; Journal's ring turns by itself; a
# logout's SIGTERM ends the program as Quit does (its place kept, its databases closed); and the
# place kept on a 1600x1000 screen comes back whole on a 1366x768 one. Then with a window manager
# (openbox): the frame lies on the screen, F11 fills it and gives back the place from before, and
# a place kept at 1500x940 comes back on a 1366x768 screen with its title bar and borders on it;
# five starts running give back one place; the narrow drawer, opened at 1024x700 and carried through
# a widening, is gone when narrowed again.
# And, against the local account server, Return alone sends the reset code and resets the password.
#
#   desktop_x11.sh <program> <screenshot folder> <local backend>
set -uo pipefail

program=${1:?program}
shots=${2:?screenshot folder}
backend=${3:?local backend}
failure_shot=x11-desktop-failure.png
# shellcheck source=x11_session.sh
source "$(dirname "$0")/x11_session.sh"
start_display 1600x1000

# The window's own place, WxH+X+Y, read from the server: xdotool's counts a window manager's frame
# offset twice.
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width/ { w = $NF } /^ *Height/ { h = $NF } END { printf "%dx%d+%d+%d", w, h, x, y }'
}
# Waits until the window stands at WxH+X+Y.
await_geometry() {
  for _ in $(seq 100); do
    [ "$(geometry)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: it stands at $(geometry), not $1"
}
text=900x300+280+80 # the chapter's first lines
pane=420x600+835+140

# Past the welcome without setting anything up; Escape ends the coachmark over the text.
start
skip_welcome
snap coachmark
xdotool key Escape
await_change coachmark 1280x800+0+0 10 "Escape did not end the coachmark"
settle

# F11 fills the screen, and gives it back.
xdotool key F11
await_geometry 1600x1000+0+0 "F11 did not fill the 1600x1000 screen"
settle
snap_screen "$shots/full-screen-1600x1000.png"
xdotool key F11
await_geometry 1280x800+160+100 "F11 again did not put the window back where it was"
settle

# A tap on the text opens the verse pane; Escape closes it and the text keeps the keys.
snap before
click 420 95
await_change before "$pane" 25 "a tap on the text opened no verse pane"
settle
cp "$work/now.png" "$work/open.png"
xdotool key Escape
await_change open "$pane" 25 "Escape did not close the verse pane"
settle
cp "$work/now.png" "$shots/focus-after-escape-1280x800.png"
snap before
xdotool key Right
await_change before "$text" 25 "after Escape on the verse pane, Right did not turn the chapter"
settle

# Tab until the ring stands in the rail, past the entry of the page shown, then Return opens the
# entry it stands on; the rail stays as it was (an entry, not its collapse button).
rail=200x560+8+120
labels=110x460+90+150
page=1000x700+250+60
snap no_ring
reached=0
for _ in $(seq 80); do
  xdotool key Tab
  sleep 0.1
  snap now
  # The ring around an entry: a few hundred pixels of the still rail.
  if [ "$(differing no_ring now "$rail")" -ge 300 ]; then
    reached=$((reached + 1))
    [ "$reached" -ge 2 ] && break
  fi
done
[ "$reached" -ge 2 ] || fail "80 presses of Tab never put the ring on two rail entries"
settle
cp "$work/now.png" "$work/ringed.png"
xdotool key Return
await_change ringed "$page" 30 "Return on the rail entry Tab reached opened nothing"
settle
[ "$(changed no_ring now "$labels")" -le 20 ] || fail "Return on the rail changed the rail itself (its collapse button?)"
cp "$work/now.png" "$shots/x11-rail-return-1280x800.png"

# Topics from the rail, then Ctrl+F: the keys, still the window's, go to the Topics page's own
# search, and what is typed filters its list.
snap before
click 75 210
await_change before "$page" 30 "a click on Topics in the rail opened nothing"
settle
snap topics
xdotool key ctrl+f
xdotool type --delay 20 "zzzq"
await_change topics "$page" 30 "Ctrl+F on the Topics page opened no search"
settle
cp "$work/now.png" "$shots/x11-search-from-topics-1280x800.png"

# Journal from the rail: its call to action's ring turns on the screen by itself, frame after
# frame drawn straight into the window, while the card it frames and the rail stay as they were.
xdotool key Escape
settle
snap before
click 75 302
await_change before "$page" 5 "a click on Journal in the rail opened nothing"
settle
snap still
ring_top=1000x10+245+104
await_change still "$ring_top" 5 "the Journal's ring did not turn on the screen"
[ "$(changed still now 560x40+310+126)" -le 1 ] || fail "the ring's turns changed the card it frames"
[ "$(changed still now "$rail")" -le 1 ] || fail "the ring's turns changed the rail"
cp "$work/now.png" "$shots/x11-journal-ring-turning-1280x800.png"

# A logout's SIGTERM, with the window moved: the program ends as Quit does.
xdotool windowmove --sync "$window" 250 150
await_geometry 1280x800+250+150 "the window did not move"
kill -TERM "$app_pid"
await_exit "SIGTERM did not end the program"
[ "$ended" -eq 0 ] || fail "SIGTERM ended the program with status $ended, not as Quit does"
left=$(find "$LECTORIO_DATA_DIR" -name '*-wal' -o -name '*-shm')
[ -z "$left" ] && [ -s "$LECTORIO_DATA_DIR/window-placement" ] ||
  fail "after SIGTERM the databases were not closed ($left) or the place was not kept"

# On a smaller screen the kept place is brought whole onto it: as high as the screen, moved left.
start_display 1366x768
start
eval "$(xdotool getwindowgeometry --shell "$window")"
restored="${WIDTH}x${HEIGHT}+${X}+${Y}"
# Its width kept, its height what the screen has.
[ "$WIDTH" -eq 1280 ] && [ "$X" -ge 0 ] && [ $((X + WIDTH)) -le 1366 ] && [ "$Y" -ge 0 ] &&
  [ $((Y + HEIGHT)) -le 768 ] && [ "$HEIGHT" -ge 740 ] ||
  fail "the window kept at 1280x800+250+150 on 1600x1000 opened at $restored on 1366x768"
snap_screen "$shots/window-restored-on-smaller-screen-1366x768.png"
# A display without a window manager gives the keys to no window until one takes them.
xdotool windowfocus --sync "$window"
xdotool key ctrl+q
await_exit "Ctrl+Q did not quit"
[ "$ended" -eq 0 ] || fail "Ctrl+Q ended the program with status $ended"
# With a window manager framing the window: what its frame covers, full screen and a smaller screen.
wm_pid=
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox is not installed (scripts/setup.sh installs it)"
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start"
}
stop_window_manager() {
  kill "$wm_pid" 2>/dev/null
  wait "$wm_pid" 2>/dev/null
  wm_pid=
}
# Fails unless the window with its frame (title bar and borders) lies whole on a WxH screen.
frame_on_screen() {
  local extents left right top bottom place w h x y
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
  [ -n "$extents" ] || fail "$2: the window manager gave the window no frame"
  IFS=, read -r left right top bottom <<<"$extents"
  place=$(geometry)
  IFS='x+' read -r w h x y <<<"$place"
  [ "$top" -gt 0 ] && [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + w + right)) -le "${1%x*}" ] &&
    [ $((y + h + bottom)) -le "${1#*x}" ] ||
    fail "$2: the window at $place, framed $left,$right,$top,$bottom, is not whole on the ${1} screen"
}
# Sizes the window to W H as the user drags its border, and waits until it has settled there.
size_window() {
  xdotool windowsize --sync "$window" "$1" "$2"
  for _ in $(seq 100); do
    [[ "$(geometry)" == "${1}x${2}+"* ]] && break
    sleep 0.1
  done
  [[ "$(geometry)" == "${1}x${2}+"* ]] || fail "the window was not sized to ${1}x${2}: $(geometry)"
  settle
}
# Drags from the window's left edge to the right, as a finger or mouse opens the narrow drawer.
drag_drawer_open() {
  xdotool mousemove --window "$window" --sync 4 350 mousedown 1
  for x in 40 80 120 160 200 240 280 320; do
    xdotool mousemove --window "$window" --sync "$x" 350
  done
  xdotool mouseup 1
}
# Waits until the window looks as picture FROM did again, but for at most SHARE percent of REGION.
await_like() {
  local from=$1 region=$2 share=$3 what=$4
  for _ in $(seq 300); do
    snap now
    [ "$(changed "$from" now "$region")" -le "$share" ] && return 0
    sleep 0.1
  done
  fail "$what"
}
framed_walk() {
  export LECTORIO_DATA_DIR="$work/data-framed"
  mkdir -p "$LECTORIO_DATA_DIR"
  start_display 1600x1000
  start_window_manager
  start
  frame_on_screen 1600x1000 "the first window"
  skip_welcome
  xdotool key Escape # the coachmark over the text
  settle
  local before
  before=$(geometry)
  # F11 fills the screen as the window manager's full screen, and gives back the framed place.
  xdotool key F11
  await_geometry 1600x1000+0+0 "F11 did not fill the 1600x1000 screen under openbox"
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN ||
    fail "F11 filled the screen without the window manager's full screen (its frame off the screen)"
  settle
  xdotool key F11
  await_geometry "$before" "leaving F11 did not give back the place from before it"
  settle
  frame_on_screen 1600x1000 "the window after F11"

  # Narrowed to 1000x650, then widened: the rail runs the window's height at once, as one more
  # resize would draw it (a rail laid out for the narrow window ends at Lexicon, the account row
  # mid-window).
  size_window 1000 650
  size_window 1500 940
  snap widened
  size_window 1501 940
  snap once_more
  [ "$(changed widened once_more 224x930+0+0)" -le 1 ] ||
    fail "after widening from 1000x650 the rail was not drawn for the window's height"
  cp "$work/widened.png" "$shots/x11-rail-after-widening-1500x940.png"

  # The Library at 1280x800, narrowed to 1024x700: its shelves are drawn as one more resize draws them.
  size_window 1280 800
  snap before
  click 75 655 # Libraries
  await_change before 1000x700+250+60 30 "a click on Libraries in the rail opened nothing"
  settle
  size_window 1024 700
  snap narrowed
  size_window 1025 700
  snap once_more
  [ "$(changed narrowed once_more 1000x680+0+0)" -le 2 ] ||
    fail "after narrowing to 1024x700 the Library was not drawn for the window's size"
  cp "$work/narrowed.png" "$shots/x11-library-after-narrowing-1024x700.png"

  # The narrow drawer opened at 1024x700, then the window widened and narrowed again: the drawer
  # went with the wide layout, the page stands whole, and a drawer opened anew closes on a click
  # on the page beside it.
  drag_drawer_open
  await_change narrowed 320x600+0+50 20 "a drag from the left edge at 1024x700 opened no drawer"
  settle
  cp "$work/now.png" "$shots/x11-narrow-drawer-open-1024x700.png"
  size_window 1280 800
  size_window 1024 700
  snap renarrowed
  [ "$(changed narrowed renarrowed 1000x680+0+0)" -le 2 ] ||
    fail "widened and narrowed again, the drawer still stood over the page"
  cp "$work/renarrowed.png" "$shots/x11-narrow-drawer-after-resize-1024x700.png"
  drag_drawer_open
  await_change renarrowed 320x600+0+50 20 "after the resizes a drag from the left edge opened no drawer"
  settle
  click 950 400
  await_like renarrowed 1000x680+0+0 2 "a click on the page beside the drawer did not close it"

  # Kept at 1500x940, the place comes back on a 1366x768 screen with the frame on it.
  size_window 1500 940
  xdotool windowmove --sync "$window" 50 30
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+q
  await_exit "Ctrl+Q did not quit under openbox"
  stop_window_manager
  start_display 1366x768
  start_window_manager
  start
  frame_on_screen 1366x768 "the window kept at 1500x940 on 1600x1000"
  snap_screen "$shots/window-frame-on-smaller-screen-1366x768.png"
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+q
  await_exit "Ctrl+Q did not quit on the smaller screen"
  stop_window_manager
  echo "PASS: under openbox the frame on the screen, F11 and back, and the title bar on a smaller screen"
}
framed_walk

# Under openbox, a place kept at 160,100 comes back there at every start, five starts running, and a
# window with its frame as large as the screen comes back whole on it: the place is kept and given
# back in the same terms, so the frame's margins are not added at each start.
place_kept_over_restarts() {
  export LECTORIO_DATA_DIR="$work/data-restarts"
  mkdir -p "$LECTORIO_DATA_DIR"
  start_display 1600x1000
  start_window_manager
  start
  skip_welcome
  xdotool key Escape # the coachmark over the text
  settle
  xdotool windowmove --sync "$window" 160 100
  settle
  local kept run extents left right top bottom
  kept=$(geometry)
  for run in 1 2 3 4 5; do
    xdotool windowfocus --sync "$window"
    xdotool key ctrl+q
    await_exit "Ctrl+Q did not quit before start $run"
    start
    [ "$(geometry)" = "$kept" ] || fail "start $run: the window kept at $kept came back at $(geometry)"
  done
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"$extents"
  size_window $((1600 - left - right)) $((1000 - top - bottom))
  xdotool windowmove --sync "$window" 0 0
  settle
  frame_on_screen 1600x1000 "the window sized to the screen"
  kept=$(geometry)
  for run in 1 2; do
    xdotool windowfocus --sync "$window"
    xdotool key ctrl+q
    await_exit "Ctrl+Q did not quit the screen-sized window before start $run"
    start
    frame_on_screen 1600x1000 "start $run of the window kept as large as the screen"
    [ "$(geometry)" = "$kept" ] || fail "start $run: the screen-sized window kept at $kept came back at $(geometry)"
  done
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+q
  await_exit "Ctrl+Q did not quit after the restarts"
  stop_window_manager
  echo "PASS: under openbox five starts give one place, and a screen-sized window stays whole"
}
place_kept_over_restarts

# Return in both reset-password forms, on a first start against the local account server with an
# account made beforehand: Return in the address sends the code, Return in the filled code goes
# on to "New password", and Return there resets the password and signs in to the reader.
reset_password_by_return() {
  # shellcheck source=../../scripts/local-backend.sh
  source "$(dirname "$0")/../../scripts/local-backend.sh"
  start_local_backend "$backend" "$work/server" 0 || fail "the local backend did not start"
  trap 'kill "$local_backend_pid" 2>/dev/null; cleanup' EXIT
  local url code
  url=$(sed -n 's/^Local backend listening on \(http[^ ]*\).*/\1/p' "$local_backend_log" | head -1)
  curl -sf -H "apikey: local-publishable-key" -H "Content-Type: application/json" \
    -d '{"email":"reset@example.org","password":"correct horse battery"}' "$url/auth/v1/signup" >/dev/null ||
    fail "the local backend made no account"
  export SUPABASE_URL=$url SUPABASE_PUBLISHABLE_KEY=local-publishable-key LECTORIO_DATA_DIR="$work/data-reset"
  mkdir -p "$LECTORIO_DATA_DIR"
  start_display 1600x1000
  start
  skip_welcome
  xdotool key Escape
  settle
  click 80 766 # the rail's account menu
  settle
  click 45 732 # its Sign In
  settle
  click 639 472 # Forgot password?
  settle
  click 639 167 # Email
  xdotool type --delay 20 "reset@example.org"
  xdotool key Return
  for _ in $(seq 100); do
    grep -q "^\[mail\] reset@example.org " "$local_backend_log" && break
    sleep 0.1
  done
  code=$(sed -n 's/^\[mail\] reset@example.org \([0-9]*\)$/\1/p' "$local_backend_log" | tail -1)
  [ -n "$code" ] || fail "Return in the reset form's address sent no code"
  settle
  cp "$work/now.png" "$shots/x11-reset-code-sent-1280x800.png"
  # The keys are the code field's once the code is sent.
  xdotool type --delay 20 "$code"
  xdotool key Return
  xdotool type --delay 20 "a new pass 8"
  snap before
  xdotool key Return
  # The reader's rail, where the reset page had none.
  await_change before 220x700+0+0 3 "Return in New password did not reset the password and sign in"
  settle
  cp "$work/now.png" "$shots/x11-reset-signed-in-1280x800.png"
  stop
  kill "$local_backend_pid" 2>/dev/null
  wait "$local_backend_pid" 2>/dev/null
}
reset_password_by_return

echo "PASS: the coachmark, full screen, the keys after Escape and on the rail, Ctrl+F from Topics, the Journal ring turning, SIGTERM, the place on a smaller screen and Return in the reset forms"
