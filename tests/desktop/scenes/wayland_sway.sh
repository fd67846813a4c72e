#!/usr/bin/env bash
# wayland_sway.sh MINUTKA LIB: the program on sway's headless backend, a compositor that
# draws the title bars itself. The window must come up natively with sway's title bar,
# without Qt's or the program's own, and without EGL: no Mesa, no LLVM, no Qt EGL
# integration in its memory, and its resident memory within 1.25 times that of the same
# program on Xvfb, measured first in the same test. It must print nothing. Exit status 77:
# sway cannot run here.
set -euo pipefail

app=$1
source "$2"
work=$(mktemp -d)
app_pid=

cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  stop_xvfb
  stop_compositor
  stop_private_bus
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "wayland_sway: $*" >&2
  exit 1
}

source "$(dirname "$0")/../../lib/poll.sh"
source "$(dirname "$0")/../../lib/xvfb.sh"
source "$(dirname "$0")/../../lib/private_bus.sh"

running() { kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$work/app.log")"; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status"; }
stop_app() {
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
}

command -v swaymsg >/dev/null || { echo "SKIP: swaymsg is missing"; exit 77; }
start_sway "$work" || { echo "SKIP: $compositor_error"; exit 77; }
# The program's session bus: its own, which starts nothing on demand.
start_private_bus "$work" || fail "$private_bus_error"

# The same program on X11 first, for its memory.
start_xvfb "$work/xvfb.log" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET QT_QPA_PLATFORM=xcb \
  DISPLAY="$XVFB_DISPLAY" XDG_RUNTIME_DIR="$work" "$app" >"$work/app.log" 2>&1 &
app_pid=$!
x11_mapped() {
  running && DISPLAY="$XVFB_DISPLAY" xdotool search --onlyvisible --name '^minutka pro' >/dev/null 2>&1
}
poll 20 x11_mapped || fail "no window on Xvfb"
x11_rss=$(rss_kb)
stop_app
stop_xvfb

env -u DISPLAY -u QT_QPA_PLATFORM -u QT_WAYLAND_DISABLE_WINDOWDECORATION \
  -u QT_WAYLAND_SHELL_INTEGRATION -u WAYLAND_SOCKET \
  WAYLAND_DISPLAY="$compositor_socket" XDG_RUNTIME_DIR="$work" \
  "$app" >"$work/app.log" 2>&1 &
app_pid=$!

# Sway lists a window once it is mapped; "border" is "csd" where the client draws its
# own title bar, "normal" where sway draws it.
# "geometry" is the client's own surface: the client area alone, with no bar of the
# program's own above it.
sway_border() {
  swaymsg -s "$sway_ipc" -r -t get_tree 2>/dev/null | /usr/bin/python3 -c '
import json, os, sys
def walk(node):
    if node.get("app_id") == os.environ["MINUTKA_APP_ID"]:
        print(node.get("border"), "%dx%d" % (node["geometry"]["width"], node["geometry"]["height"]))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
mapped() { running && [[ -n "$(sway_border)" ]]; }
poll 20 mapped || fail "sway never showed the window: $(tail -n 5 "$work/sway.log")"
read -r border size < <(sway_border)
[[ $border == normal ]] || fail "sway draws the window with border '$border', not its title bar"
[[ $size == 605x387 ]] || fail "the window is $size, not the client area's 605x387"
wayland_rss=$(rss_kb)

libraries=$(awk '{ print $6 }' "/proc/$app_pid/maps" | sort -u)
grep -q 'qt6/plugins/platforms/libqwayland' <<<"$libraries" || fail "not on Qt's Wayland plugin"
egl=$(grep -E 'libEGL_mesa|libLLVM|_dri\.so|libgallium|libglapi|wayland-graphics-integration-client|wayland-decoration-client' <<<"$libraries" || true)
[[ -z "$egl" ]] || fail "loaded what only Qt's own title bar needs: $egl"

ratio=$(awk -v w="$wayland_rss" -v x="$x11_rss" 'BEGIN { printf "%.2f", w / x }')
awk -v r="$ratio" 'BEGIN { exit !(r <= 1.25) }' ||
  fail "resident memory ${wayland_rss} kB on sway against ${x11_rss} kB on X11 (${ratio}×)"
running
[[ ! -s "$work/app.log" ]] || fail "the program printed: $(cat "$work/app.log")"
echo "wayland_sway: sway's title bar, no EGL, ${wayland_rss} kB against ${x11_rss} kB on X11 (${ratio}×)"
