#!/usr/bin/env bash
# wayland_own_title_bar.sh COMPOSITOR MINUTKA LIB SCREENSHOT: the program on a headless
# compositor that leaves the title bar to its clients, weston or mutter (COMPOSITOR). The
# window must come up natively with the program's own title bar above the unchanged client
# area, and without EGL: no Mesa, no LLVM, none of Qt's title bar or EGL plug-ins in its
# memory, and its resident and proportional memory within 1.25 times that of the same
# program on Xvfb, measured at the same moment. On Xvfb the window has no bar of its own.
# The title bar's buttons must be push buttons named for a screen reader, and pressing
# "Zavřít" through the accessibility bus must end the program with status 0. Under mutter,
# whose remote desktop interface gives real pointer input, dragging the bar must move the
# window, a click on the minimise button must take it off the screen, and a click on the
# close button must end the program. The program must print nothing. The screen is kept in SCREENSHOT for a person to look at.
# Exit status 77: the compositor cannot run here.
set -euo pipefail

compositor=$1
app=$2
source "$3"
screenshot=$4
here=$(dirname "$0")
work=$(mktemp -d)
app_pid=
x11_pid=
launcher_pid=
remote_pid=

cleanup() {
  local pid
  for pid in "$app_pid" "$x11_pid" "$remote_pid"; do
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  done
  # The launcher leads its own process group: the accessibility bus and the registry it
  # starts go with it.
  [[ -n "$launcher_pid" ]] && kill -- "-$launcher_pid" 2>/dev/null || true
  stop_xvfb
  stop_private_bus
  stop_compositor
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "wayland_own_title_bar ($compositor): $*" >&2
  [[ -s "$work/screen.png" ]] && cp "$work/screen.png" "$screenshot"
  exit 1
}

source "$here/../../lib/poll.sh"
source "$here/../../lib/xvfb.sh"
source "$here/../../lib/private_bus.sh"

case $compositor in
  weston)
    start_weston "$work" || { echo "SKIP: $compositor_error"; exit 77; }
    # The program's session bus: its own, which starts nothing on demand.
    start_private_bus "$work" || fail "$private_bus_error"
    bus=$DBUS_SESSION_BUS_ADDRESS
    shoot() {
      rm -rf "$work/shots"
      mkdir -p "$work/shots"
      (cd "$work/shots" && WAYLAND_DISPLAY="$compositor_socket" XDG_RUNTIME_DIR="$work" \
        weston-screenshooter >/dev/null 2>&1) || return 1
      local shot
      shot=$(ls "$work"/shots/*.png 2>/dev/null | head -n1)
      [[ -n "$shot" ]] && cp "$shot" "$work/screen.png"
    }
    ;;
  mutter)
    start_mutter "$work" || { echo "SKIP: $compositor_error"; exit 77; }
    bus=$compositor_bus  # mutter's own, which starts nothing on demand either
    coproc remote { DBUS_SESSION_BUS_ADDRESS="$bus" XDG_RUNTIME_DIR="$compositor_runtime" exec /usr/bin/python3 "$here/../../lib/mutter_screen.py" 2>"$work/remote.log"; }
    remote_pid=$remote_PID
    ask() {  # one command to mutter_screen.py; its answer must be ok
      local answer
      echo "$*" >&"${remote[1]}"
      read -r -t 30 answer <&"${remote[0]}" || answer="no answer"
      [[ $answer == ok ]] || { echo "$1: $answer $(cat "$work/remote.log")" >&2; return 1; }
    }
    read -r -t 30 answer <&"${remote[0]}" || answer="no answer"
    [[ $answer == ready ]] || fail "mutter's screen cast: $answer $(cat "$work/remote.log")"
    shoot() { ask shot "$work/screen.png"; }
    ;;
  *)
    fail "no such compositor"
    ;;
esac

# The accessibility bus is there, but off until the program asks for it below. Its socket
# goes in the runtime directory, or else in a home shared with whoever else runs one.
setsid env DBUS_SESSION_BUS_ADDRESS="$bus" GSETTINGS_BACKEND=memory XDG_RUNTIME_DIR="$work" \
  HOME="$work" /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
accessibility_bus() {
  DBUS_SESSION_BUS_ADDRESS="$bus" dbus-send --session --print-reply --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}
poll 10 accessibility_bus || fail "no accessibility bus: $(cat "$work/launcher.log")"

start_xvfb "$work/xvfb.log" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
x11_display=$XVFB_DISPLAY

# Nothing of the caller's session leaks in: the same bus for both, no platform chosen on
# Wayland, no X display there.
wayland_env=(env -u DISPLAY -u QT_QPA_PLATFORM -u QT_WAYLAND_DISABLE_WINDOWDECORATION
             -u QT_WAYLAND_SHELL_INTEGRATION -u WAYLAND_SOCKET -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON
             -u AT_SPI_BUS_ADDRESS
             WAYLAND_DISPLAY="$compositor_socket" XDG_RUNTIME_DIR="$work"
             DBUS_SESSION_BUS_ADDRESS="$bus")
env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON -u AT_SPI_BUS_ADDRESS \
  QT_QPA_PLATFORM=xcb \
  DISPLAY="$x11_display" XDG_RUNTIME_DIR="$work" DBUS_SESSION_BUS_ADDRESS="$bus" \
  "$app" >"$work/x11.log" 2>&1 &
x11_pid=$!
"${wayland_env[@]}" "$app" >"$work/app.log" 2>&1 &
app_pid=$!

running() {
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$work/app.log")"
  kill -0 "$x11_pid" 2>/dev/null || fail "the program on X11 ended: $(cat "$work/x11.log")"
}
x11_window() {
  DISPLAY="$x11_display" xdotool search --onlyvisible --name '^minutka pro' 2>/dev/null | head -n1
}
x11_mapped() { running && [[ -n "$(x11_window)" ]]; }
poll 20 x11_mapped || fail "no window on Xvfb"

# The three egg pictures sit on navy; the first one's top left corner is 34, 210 from the
# top left of the client area, the three together 317 × 149.
pictures_at() {  # prints X Y of the navy area when it has the pictures' size
  convert "$work/screen.png" -fill black +opaque navy -fill white -opaque navy -trim \
    -format '%w %h %X %Y' info:- 2>/dev/null | awk '$1 == 317 && $2 == 149 { print $3 + 0, $4 + 0 }'
}
window_painted() { running && shoot && [[ -n "$(pictures_at)" ]]; }
poll 20 window_painted || fail "the window's pictures never showed (screen in $screenshot)"
cp "$work/screen.png" "$screenshot"
read -r x y < <(pictures_at)
left=$((x - 34)) top=$((y - 210))

# Memory of both at the same moment, each painted. Pss is taken as on a machine where the
# two run alone, for how many other programs share a library says nothing about this one.
# Pss itself divides each page of a library among every process on the machine that maps
# it, and a busy machine (other tests, a sanitizer build, other Qt programs) maps the
# pages of the X11 side and of the Wayland side in different numbers from one moment to
# the next: the ratio went with the neighbours. Here a file that only one of them maps
# (its window system's libraries, the Wayland buffers) counts whole; of one both map, each
# counts its own pages with those both have (as many as the smaller one's) halved; their
# own memory ([anonymous], [heap], [stack]) is their Pss, which no other process shares.
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
files_kb() {  # PID: NAME RSS PSS for each mapped file, and for anonymous memory
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = ($6 == "" ? "[anonymous]" : $6) }
       /^Rss:/ { rss[name] += $2 }
       /^Pss:/ { pss[name] += $2 }
       END { for (n in rss) print n, rss[n], pss[n] }' "/proc/$1/smaps"
}
pss_kb() {  # MINE THEIRS: files NAME RSS PSS
  awk 'NR == FNR { theirs[$1] = $2; next }
       /^\[/ { total += $3; next }
       $1 in theirs { both = $2 < theirs[$1] ? $2 : theirs[$1]; total += $2 - both / 2; next }
       { total += $2 }
       END { print total }' "$2" "$1"
}
raw_pss_kb() { awk '{ total += $3 } END { print total }' "$1"; }
files_kb "$app_pid" >"$work/wayland.files"
files_kb "$x11_pid" >"$work/x11.files"
wayland_rss=$(rss_kb "$app_pid") x11_rss=$(rss_kb "$x11_pid")
wayland_pss=$(pss_kb "$work/wayland.files" "$work/x11.files")
x11_pss=$(pss_kb "$work/x11.files" "$work/wayland.files")
raw=$(raw_pss_kb "$work/wayland.files")/$(raw_pss_kb "$work/x11.files")
ratio() { awk -v w="$1" -v x="$2" 'BEGIN { printf "%.2f", w / x }'; }
rss_ratio=$(ratio "$wayland_rss" "$x11_rss") pss_ratio=$(ratio "$wayland_pss" "$x11_pss")

libraries=$(awk '{ print $6 }' "/proc/$app_pid/maps" | sort -u)
grep -q 'qt6/plugins/platforms/libqwayland' <<<"$libraries" || fail "not on Qt's Wayland plugin"
egl=$(grep -E 'libEGL_mesa|libLLVM|swrast_dri|_dri\.so|libgallium|libglapi|wayland-graphics-integration-client|wayland-decoration-client' <<<"$libraries" || true)
[[ -z "$egl" ]] || fail "loaded what only Qt's own title bar needs: $egl"
for figure in "rss $wayland_rss $x11_rss $rss_ratio" "pss $wayland_pss $x11_pss $pss_ratio"; do
  read -r what mine theirs r <<<"$figure"
  awk -v r="$r" 'BEGIN { exit !(r <= 1.25) }' ||
    fail "$what ${mine} kB on $compositor against ${theirs} kB on X11 (${r}×)"
done

# On X11 the window manager's frame, not ours: the window is the client area alone.
x11_size=$(DISPLAY="$x11_display" xdotool getwindowgeometry "$(x11_window)" | awk '/Geometry/ { print $2 }')
[[ $x11_size == 605x387 ]] || fail "the window on X11 is $x11_size, not the client area's 605x387"

# The bar: the 30 px above the client area, exactly as wide, a shade darker than the
# window's face (#EFEFEF darker by a tenth), with the caption in the middle and the close
# button at the right end, the minimise button left of it, drawn in dark pixels.
band_top=$((top - 30))
((band_top >= 0 && left >= 0)) || fail "no room for a bar above the client area at $left, $top"
pixel() { convert "$work/screen.png" -format "%[hex:p{$1,$2}]" info:-; }
bar=D9D9D9
[[ $(pixel $((left + 200)) $((band_top + 2))) == $bar* ]] || fail "no title bar above the client area"
[[ $(pixel "$left" $((band_top + 2))) == $bar* && $(pixel $((left + 604)) $((band_top + 2))) == $bar* ]] ||
  fail "the bar is narrower than the client area"
if ((left > 0)); then
  [[ $(pixel $((left - 1)) $((band_top + 2))) != $bar* ]] || fail "the bar is wider than the client area"
fi
if ((band_top > 0)); then
  [[ $(pixel $((left + 200)) $((band_top - 1))) != $bar* ]] || fail "the bar is taller than 30 px"
fi
dark_pixels() {  # X Y W H: pixels clearly darker than the bar
  convert "$work/screen.png" -crop "$3x$4+$1+$2" +repage -colorspace gray -threshold 50% \
    -negate -format '%[fx:int(mean * w * h + 0.5)]' info:-
}
close_button=$(dark_pixels $((left + 575)) "$band_top" 30 29)
((close_button >= 10)) || fail "no close button at the right end of the bar ($close_button dark pixels)"
minimise_button=$(dark_pixels $((left + 548)) "$band_top" 27 29)
((minimise_button >= 5)) || fail "no minimise button left of the close button ($minimise_button dark pixels)"
title=$(dark_pixels $((left + 150)) "$band_top" 300 29)
((title >= 50)) || fail "no caption in the bar ($title dark pixels)"

printed() {  # LOG: what the program printed, less libwayland's own log of its requests
  grep -v -E '^\[ *[0-9]+\.[0-9]+\] ' "$1" || true
}
ends_with_status_0() {  # PID LOG [SINCE]: the program ends within 10 s, with status 0
  poll 10 eval "! kill -0 $1 2>/dev/null" || fail "the program is still running after the close"
  [[ -z "${3:-}" ]] || ended_in=$(($(now_ms) - $3))
  local status=0
  wait "$1" || status=$?
  ((status == 0)) || fail "the program ended with status $status: $(printed "$2")"
  [[ -z "$(printed "$2")" ]] || fail "the program printed: $(printed "$2")"
}

if [[ $compositor == mutter ]]; then
  # A click on the close button, at the right end of the bar.
  closing=$(now_ms)
  ask click $((left + 590)) $((band_top + 15)) || fail "no click"
  ends_with_status_0 "$app_pid" "$work/app.log" "$closing"
  app_pid=
else
  kill "$app_pid"  # weston takes no input from outside: the bar is pressed below
  wait "$app_pid" 2>/dev/null || true
  [[ ! -s "$work/app.log" ]] || fail "the program printed: $(cat "$work/app.log")"
  app_pid=
fi

# Once more with Qt's accessibility on: a screen reader finds the buttons and presses one.
# Under mutter the program's Wayland requests are logged too (WAYLAND_DEBUG), so that the
# drag below waits for the program to hand the move to the compositor.
debug=()
[[ $compositor == mutter ]] && debug=(WAYLAND_DEBUG=client)
"${wayland_env[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "${debug[@]}" "$app" >"$work/app.log" 2>&1 &
app_pid=$!
if [[ $compositor == mutter ]]; then
  poll 20 window_painted || fail "the window's pictures never showed the second time"
  read -r x y < <(pictures_at)
  bar_x=$((x - 34)) bar_y=$((y - 210 - 15))
  # A drag on the caption moves the window by as much as the pointer.
  ask press $((bar_x + 200)) "$bar_y" || fail "no press"
  asked_to_move() { grep -q 'xdg_toplevel@[0-9]*\.move(' "$work/app.log"; }
  poll 10 asked_to_move || fail "a press on the bar did not ask the compositor to move the window"
  ask move $((bar_x + 260)) $((bar_y + 40)) || fail "no move"
  ask release || fail "no release"
  moved() { running && shoot && [[ "$(pictures_at)" == "$((x + 60)) $((y + 40))" ]]; }
  poll 10 moved || fail "the window did not follow the drag: pictures at $(pictures_at), not $((x + 60)) $((y + 40))"
  # A click on the minimise button takes the window off the screen.
  ask click $((bar_x + 60 + 563)) $((bar_y + 40)) || fail "no click"
  minimised() { running && shoot && [[ -z "$(pictures_at)" ]]; }
  poll 10 minimised || fail "the window stayed on the screen after a click on minimise"
fi
env -u DISPLAY -u AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS="$bus" HOME="$work" \
  /usr/bin/python3 "$here/title_bar_reader.py" ||
  fail "the title bar as a screen reader reads it"
ends_with_status_0 "$app_pid" "$work/app.log"
app_pid=

kill -0 "$x11_pid" 2>/dev/null || fail "the program on X11 ended: $(cat "$work/x11.log")"
echo "wayland_own_title_bar ($compositor): own title bar at $left, $band_top, no EGL;" \
  "RSS ${wayland_rss} kB against ${x11_rss} kB on X11 (${rss_ratio}×)," \
  "Pss ${wayland_pss} kB against ${x11_pss} kB (${pss_ratio}×; as shared here: ${raw} kB);" \
  "closed by its button${ended_in:+ (ended ${ended_in} ms after the click)}"
