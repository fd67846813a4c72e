# Sourced by tools/bench and the Wayland scenes of the desktop tests: a private Wayland
# compositor on its headless backend, drawing with pixman on the CPU, in a runtime
# directory of its own, so that several can run side by side and none touches the user's
# session.
#
#   start_weston DIR     weston: it leaves the title bar to the client
#   start_sway DIR       sway: it draws the title bar (xdg-decoration); as root it runs as
#                        nobody, since sway refuses to run as root
#   start_mutter DIR     GNOME's compositor: it leaves the title bar to the client. It runs
#                        on a private session bus that activates nothing, with PipeWire
#                        and WirePlumber beside it when installed, so that its screen cast
#                        and remote desktop interfaces can read the screen and give input
#   stop_compositor      ends it and removes its runtime directory
#
# DIR holds the compositor's log. On success they set compositor_pid, compositor_socket
# (the absolute path a client puts in WAYLAND_DISPLAY), for sway sway_ipc (its command
# socket, for swaymsg -s) and for mutter compositor_bus (the address of its session bus).
# They return 1 with the reason in compositor_error when the compositor is missing or did
# not come up within 20 s.

compositor_pid=
compositor_helpers=()
compositor_bus=
compositor_runtime=
compositor_socket=
compositor_error=
sway_ipc=

_compositor_now_ms() { date +%s%3N; }

# Waits until a file matching the glob exists in the runtime directory and prints it.
_compositor_wait_for() {
  local pattern=$1 deadline=$(($(_compositor_now_ms) + 20000)) found
  while :; do
    for found in "$compositor_runtime"/$pattern; do
      [[ -S "$found" ]] && { echo "$found"; return 0; }
    done
    kill -0 "$compositor_pid" 2>/dev/null || return 1
    (($(_compositor_now_ms) < deadline)) || return 1
    sleep 0.05
  done
}

_compositor_failed() {
  compositor_error="$1 did not start: $(tail -n 5 "$2" 2>/dev/null)"
  stop_compositor
  return 1
}

start_weston() {
  local dir=$1
  command -v weston >/dev/null || { compositor_error="weston is not installed"; return 1; }
  compositor_runtime=$(mktemp -d)
  # --debug lets weston-screenshooter read the output back.
  XDG_RUNTIME_DIR=$compositor_runtime weston --backend=headless-backend.so --use-pixman \
    --no-config --width=1024 --height=768 --idle-time=0 --socket=wayland-minutka --debug \
    >"$dir/weston.log" 2>&1 &
  compositor_pid=$!
  compositor_socket=$(_compositor_wait_for wayland-minutka) || _compositor_failed weston "$dir/weston.log"
}

start_sway() {
  local dir=$1
  command -v sway >/dev/null || { compositor_error="sway is not installed"; return 1; }
  compositor_runtime=$(mktemp -d)
  local as_user=()
  if ((EUID == 0)); then
    chown nobody:nogroup "$compositor_runtime"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  # No bar, no XWayland: only the client under test and its title bar.
  printf 'output HEADLESS-1 resolution 1024x768\nxwayland disable\n' >"$compositor_runtime/config"
  chmod 644 "$compositor_runtime/config"
  "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$compositor_runtime" \
    XDG_RUNTIME_DIR="$compositor_runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c "$compositor_runtime/config" >"$dir/sway.log" 2>&1 &
  compositor_pid=$!
  compositor_socket=$(_compositor_wait_for 'wayland-[0-9]*') || {
    _compositor_failed sway "$dir/sway.log"
    return 1
  }
  sway_ipc=$(_compositor_wait_for 'sway-ipc.*.sock') || _compositor_failed sway "$dir/sway.log"
}

# A session bus of mutter's own: it owns its names there, and finds no service to start.
_compositor_start_bus() {
  cat >"$compositor_runtime/bus.conf" <<EOF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$compositor_runtime</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  dbus-daemon --config-file="$compositor_runtime/bus.conf" --nofork --nopidfile \
    --print-address=3 3>"$compositor_runtime/bus" 2>"$1/bus.log" &
  compositor_helpers+=($!)
  local deadline=$(($(_compositor_now_ms) + 20000))
  until [[ -s "$compositor_runtime/bus" ]]; do
    (($(_compositor_now_ms) < deadline)) || return 1
    sleep 0.05
  done
  compositor_bus=$(head -n1 "$compositor_runtime/bus")
}

start_mutter() {
  local dir=$1
  command -v mutter >/dev/null || { compositor_error="mutter is not installed"; return 1; }
  command -v dbus-daemon >/dev/null || { compositor_error="dbus-daemon is not installed"; return 1; }
  compositor_runtime=$(mktemp -d)
  _compositor_start_bus "$dir" || {
    _compositor_failed dbus-daemon "$dir/bus.log"
    return 1
  }
  local session=(env -i PATH=/usr/bin:/bin HOME="$compositor_runtime"
                 XDG_RUNTIME_DIR="$compositor_runtime" DBUS_SESSION_BUS_ADDRESS="$compositor_bus"
                 GSETTINGS_BACKEND=memory)
  if command -v pipewire >/dev/null && command -v wireplumber >/dev/null; then
    "${session[@]}" pipewire >"$dir/pipewire.log" 2>&1 &
    compositor_pid=$!  # for the wait: mutter takes its place below
    compositor_helpers+=($!)
    if _compositor_wait_for pipewire-0 >/dev/null; then
      "${session[@]}" wireplumber >"$dir/wireplumber.log" 2>&1 &
      compositor_helpers+=($!)
    fi
  fi
  "${session[@]}" mutter --wayland --headless --virtual-monitor 1024x768 --no-x11 \
    --wayland-display=wayland-minutka >"$dir/mutter.log" 2>&1 &
  compositor_pid=$!
  compositor_socket=$(_compositor_wait_for wayland-minutka) || _compositor_failed mutter "$dir/mutter.log"
}

# Ends one process, killed outright when it lingers: a compositor may hang on its way out.
_compositor_end() {
  local pid=$1 deadline=$(($(_compositor_now_ms) + 5000))
  kill "$pid" 2>/dev/null || return 0
  while kill -0 "$pid" 2>/dev/null && (($(_compositor_now_ms) < deadline)); do sleep 0.05; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

stop_compositor() {
  local pid
  for pid in "$compositor_pid" "${compositor_helpers[@]}"; do
    [[ -n "$pid" ]] && _compositor_end "$pid"
  done
  [[ -n "$compositor_runtime" ]] && rm -rf "$compositor_runtime"
  compositor_pid= compositor_runtime= compositor_socket= sway_ipc= compositor_bus=
  compositor_helpers=()
}
