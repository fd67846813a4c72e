#!/usr/bin/env bash
# screen_reader.sh MINUTKA SCENARIO: the program as a screen reader meets it. Its own Xvfb
# display with openbox, a private session bus that starts nothing on demand, and the
# accessibility bus that at-spi-bus-launcher, started here, offers on it; SCENARIO (a
# pyatspi script) listens there before the program starts, with Qt's accessibility always
# on, and then reads and drives the window over that bus. Exit status 77: the
# accessibility bus cannot run here.
set -euo pipefail

app=$1
scenario=$2
work=$(mktemp -d)
wm_pid=
scenario_pid=
launcher_pid=
app_pid=

cleanup() {
  [[ -n "$scenario_pid" ]] && kill "$scenario_pid" 2>/dev/null || true
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  # The launcher leads its own process group: the accessibility bus and the registry it
  # starts go with it.
  [[ -n "$launcher_pid" ]] && kill -- "-$launcher_pid" 2>/dev/null || true
  stop_private_bus
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  stop_xvfb
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "screen_reader: $*" >&2
  exit 1
}

source "$(dirname "$0")/../../lib/poll.sh"
source "$(dirname "$0")/../../lib/xvfb.sh"
source "$(dirname "$0")/../../lib/private_bus.sh"

launcher=/usr/libexec/at-spi-bus-launcher
[[ -x "$launcher" ]] || { echo "SKIP: $launcher is missing"; exit 77; }

# Nothing of the caller's desktop leaks in: its buses, its display, its sound server.
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work"
export HOME="$work"
export PULSE_SERVER="unix:$work/no-sound-server"

start_xvfb "$work/xvfb.log" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=$XVFB_DISPLAY

# The window manager activates the window as it maps, which a screen reader announces.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll 10 wm_ready || fail "openbox did not start: $(cat "$work/openbox.log")"

start_private_bus "$work" || fail "$private_bus_error"

# Its bus starts nothing on demand, so the launcher started here is the only one, and it
# answers before the program asks.
setsid "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
bus_ready() {
  bus_name_owned org.a11y.Bus &&
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1
}
poll 10 bus_ready || { echo "SKIP: no accessibility bus: $(cat "$work/launcher.log")"; exit 77; }

# The scenario says when it listens, so that it hears the window come up.
/usr/bin/python3 "$scenario" "$work/listening" &
scenario_pid=$!
listening() { [[ -e "$work/listening" ]] || ! kill -0 "$scenario_pid" 2>/dev/null; }
poll 10 listening || fail "the scenario never listened"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" >"$work/app.log" 2>&1 &
app_pid=$!

status=0
wait "$scenario_pid" || status=$?
scenario_pid=
kill -0 "$app_pid" 2>/dev/null || fail "the program ended early: $(cat "$work/app.log")"
exit "$status"
