#!/usr/bin/env bash
# smoke.sh MINUTKA CLOSE_WINDOW: the real program on its own Xvfb display. Its window must
# open with the caption and a 605 × 387 client area; a click on the first egg button
# (3 s) must bring up the green completion message two to four and a half seconds later,
# both times the X server's own (the countdown's first second ends at the clock's next
# whole second; a busy machine draws late); closing the window must end the program with
# status 0. The only test that waits for real time.
set -euo pipefail

app=$1
close_window=$2
work=$(mktemp -d)
app_pid=
watch_pid=

cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n "$watch_pid" ]] && kill "$watch_pid" 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "smoke: $*" >&2
  exit 1
}

source "$(dirname "$0")/../lib/poll.sh"
source "$(dirname "$0")/../lib/xvfb.sh"

start_xvfb "$work/xvfb.log" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=$XVFB_DISPLAY

"$app" >"$work/app.log" 2>&1 &
app_pid=$!

find_window() { xdotool search --name '^minutka pro' >"$work/window" 2>/dev/null; }
poll 10 find_window || fail "no window appeared"
window=$(head -n1 "$work/window")

caption=$(xdotool getwindowname "$window")
[[ "$caption" == "minutka pro vaření vajíček i jiných pokrmů" ]] || fail "caption is '$caption'"
size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[[ "$size" == "605x387" ]] || fail "client area is $size"

# The message's green (0, 192, 0) or dark red (192, 0, 0) where lbhotovo stands, and the
# presses, as the X server shows them and when.
/usr/bin/python3 "$(dirname "$0")/../lib/window_watch.py" "$window" 300x40+240+72 \
  00C000=green C00000=red >"$work/window-events.log" 2>"$work/window-watch.log" &
watch_pid=$!
poll 10 test -s "$work/window-events.log" || fail "the window's watch did not start: $(cat "$work/window-watch.log")"
[[ $(awk 'NR == 1 { print $2 }' "$work/window-events.log") == none ]] ||
  fail "the message shows before any countdown"
first() { awk -v kind="$1" '$2 == kind { print $1; exit }' "$work/window-events.log"; }
# The middle of cb3 (32, 208, 97 × 153).
xdotool mousemove --window "$window" 80 284 click 1
message_shows() { [[ -n "$(first green)$(first red)" ]]; }
poll 8 message_shows || fail "no message within 8 s of the click"
clicked=$(first press)
[[ -n "$clicked" ]] || fail "the X server saw no click"
shown=$(first green)
[[ -n "$shown" ]] || fail "the message came up, but not green"
elapsed=$((shown - clicked))
((elapsed >= 2000 && elapsed <= 4500)) || fail "the message came ${elapsed} ms after the click"

"$close_window" "$window" || fail "could not ask the window to close"
exited() { ! kill -0 "$app_pid" 2>/dev/null; }
poll 5 exited || fail "the program did not end when its window was closed"
status=0
wait "$app_pid" || status=$?
app_pid=
((status == 0)) || fail "the program ended with status $status: $(cat "$work/app.log")"
echo "smoke: window opened, egg done after ${elapsed} ms, closed with status 0"
