#!/usr/bin/env bash
# wayland_weston.sh MINUTKA LIB SCREENSHOT: the program on weston's headless backend, a
# compositor that leaves the title bar to its clients. The window must come up natively
# (Qt's Wayland plugin, no X display anywhere), with Qt's own title bar and its buttons,
# showing the window's controls, and the program must print nothing. The screen is kept
# in SCREENSHOT for a person to look at. Exit status 77: weston cannot run here.
set -euo pipefail

app=$1
source "$2"
screenshot=$3
work=$(mktemp -d)
app_pid=

cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  stop_compositor
  stop_private_bus
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "wayland_weston: $*" >&2
  exit 1
}

source "$(dirname "$0")/../lib/poll.sh"
source "$(dirname "$0")/private_bus.sh"

command -v weston-screenshooter >/dev/null || { echo "SKIP: weston-screenshooter is missing"; exit 77; }
start_weston "$work" || { echo "SKIP: $compositor_error"; exit 77; }
# The program's session bus: its own, which starts nothing on demand.
start_private_bus "$work" || fail "$private_bus_error"

# Nothing of the caller's session leaks in: no X display, no choice of platform.
env -u DISPLAY -u QT_QPA_PLATFORM -u QT_WAYLAND_DISABLE_WINDOWDECORATION \
  -u QT_WAYLAND_SHELL_INTEGRATION -u WAYLAND_SOCKET \
  WAYLAND_DISPLAY="$compositor_socket" XDG_RUNTIME_DIR="$work" \
  "$app" >"$work/app.log" 2>&1 &
app_pid=$!

running() { kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$work/app.log")"; }
maps_has() { running && grep -q "$1" "/proc/$app_pid/maps"; }
poll 20 maps_has 'qt6/plugins/wayland-decoration-client/' ||
  fail "Qt's title bar was never loaded: $(grep -o 'qt6/plugins/[^ ]*' "/proc/$app_pid/maps" | sort -u)"
maps_has 'qt6/plugins/platforms/libqwayland' || fail "not on Qt's Wayland plugin"
maps_has 'qt6/plugins/platforms/libqxcb' && fail "the X11 plugin was loaded"

# The three egg pictures sit on navy; the first one's top left corner is 34, 210 from the
# top left of the client area, the three together 317 × 149.
shoot() {
  rm -f "$work"/shots/*.png
  mkdir -p "$work/shots"
  (cd "$work/shots" && WAYLAND_DISPLAY="$compositor_socket" XDG_RUNTIME_DIR="$work" \
    weston-screenshooter >/dev/null 2>&1) || return 1
  local shot
  shot=$(ls "$work"/shots/*.png 2>/dev/null | head -n1)
  [[ -n "$shot" ]] && cp "$shot" "$work/screen.png"
}
pictures_at() {  # prints X Y of the navy area when it has the pictures' size
  convert "$work/screen.png" -fill black +opaque navy -fill white -opaque navy -trim \
    -format '%w %h %X %Y' info:- 2>/dev/null | awk '$1 == 317 && $2 == 149 { print $3 + 0, $4 + 0 }'
}
window_painted() { shoot && [[ -n "$(pictures_at)" ]]; }
poll 20 window_painted || {
  cp "$work/screen.png" "$screenshot" 2>/dev/null || true
  fail "the window's pictures never showed (screen in $screenshot)"
}
cp "$work/screen.png" "$screenshot"
read -r x y < <(pictures_at)
left=$((x - 34)) top=$((y - 210))

# Qt's title bar: the 30 px above the client area, in the window's grey, with the title
# in the middle and the close button at the right end drawn in darker pixels.
dark_pixels() {  # X Y W H: pixels clearly darker than the title bar's background
  convert "$work/screen.png" -crop "$3x$4+$1+$2" +repage -colorspace gray -threshold 85% \
    -negate -format '%[fx:int(mean * w * h + 0.5)]' info:-
}
band_top=$((top - 30))
((band_top >= 0)) || fail "no room above the client area at $left, $top"
background=$(convert "$work/screen.png" -format "%[hex:p{$((left + 200)),$((band_top + 2))}]" info:-)
[[ $background == EFEFEF* ]] || fail "above the client area is $background, not a title bar"
close_button=$(dark_pixels $((left + 565)) "$band_top" 40 30)
((close_button >= 10)) || fail "no close button at the right end of the title bar ($close_button dark pixels)"
title=$(dark_pixels $((left + 150)) "$band_top" 300 30)
((title >= 50)) || fail "no title in the title bar ($title dark pixels)"

running
[[ ! -s "$work/app.log" ]] || fail "the program printed: $(cat "$work/app.log")"
echo "wayland_weston: native window with Qt's title bar at $left, $top; nothing printed"
