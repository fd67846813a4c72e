# Sourced by tools/bench-background: the hidden timer as a native Wayland client on mutter
# and on weston, beside clock-toy (tools/bench-peers/, a bare Qt clock window with Qt's own
# title bar), each of the four on a compositor of its own at the same moment, with no
# session bus. Each window is minimised by a click on its title bar's minimise button:
# on headless mutter through its remote desktop interface (tests/lib/mutter_screen.py);
# headless weston takes no input from outside, so weston runs on its X11 backend on an
# Xvfb of its own, and xdotool clicks there. Each of WL_HIDDEN_RUNS rounds (default 2)
# measures over $seconds each: visible and idle, minimised and idle; then both programs
# afresh (neither can be brought back: nothing there lists a minimised window), the timer
# counting an hour: visible, minimised. Wake-ups a second (voluntary context switches) of
# the GUI thread, Qt's two Wayland event threads (events, frames), the other threads and
# all, each thread counted from its own first reading, and CPU ms. Uses $root, $app,
# $seconds and $work of tools/bench-background, and tools/headless-wayland.sh.
# shellcheck shell=bash disable=SC2154

wlh_runs="${WL_HIDDEN_RUNS:-2}"
wlh_toy="${CLOCK_TOY:-$(dirname "$app")/../tools/bench-peers/clock-toy}"
declare -A wlh_xvfb wlh_display wlh_pid wlh_runtime wlh_helpers wlh_socket wlh_bus wlh_in wlh_out wlh_remote wlh_app

# Starts a weston named $1 on an Xvfb of its own (its X11 backend, which takes the X
# server's pointer), with a plain background and no panel, so that a window's face is
# all of its colour on the screen.
wlh_start_weston() {
  local name=$1 dir=$work/wl-$1
  rm -rf "$dir"  # a round's before
  mkdir -p "$dir/run" "$dir/xdg"
  chmod 700 "$dir/run" "$dir/xdg"
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  wlh_xvfb[$name]=$!
  poll 20 test -s "$dir/display" || { echo "bench-background: no Xvfb for weston" >&2; return 1; }
  wlh_display[$name]=:$(head -n1 "$dir/display")
  printf '[core]\nidle-time=0\n[shell]\nbackground-color=0xff103050\npanel-position=none\n' >"$dir/weston.ini"
  DISPLAY=${wlh_display[$name]} XDG_RUNTIME_DIR=$dir/xdg weston --backend=x11-backend.so \
    --use-pixman --config="$dir/weston.ini" --width=1024 --height=768 \
    --socket=wayland-minutka >"$dir/weston.log" 2>&1 &
  wlh_pid[$name]=$!
  wlh_socket[$name]=$dir/xdg/wayland-minutka
  poll 20 test -S "${wlh_socket[$name]}" ||
    { echo "bench-background: weston did not start" >&2; return 1; }
}

wlh_stop_weston() {
  local name=$1
  wlh_quit "$name"
  kill "${wlh_pid[$name]}" "${wlh_xvfb[$name]}" 2>/dev/null || true
  wait "${wlh_pid[$name]}" "${wlh_xvfb[$name]}" 2>/dev/null || true
  unset "wlh_pid[$name]" "wlh_xvfb[$name]"
}

wlh_shot() {  # NAME PATH: the screen of compositor $1
  if [[ -n "${wlh_xvfb[$1]:-}" ]]; then
    DISPLAY=${wlh_display[$1]} import -window root "$2" 2>/dev/null
  else
    wlh_ask "$1" shot "$2"
  fi
}

wlh_click() {  # NAME X Y
  if [[ -n "${wlh_xvfb[$1]:-}" ]]; then
    # weston takes the click only once it has had the pointer's motion to the place.
    DISPLAY=${wlh_display[$1]} xdotool mousemove 0 0 sleep 0.2 mousemove "$2" "$3" sleep 0.2 click 1
  else
    wlh_ask "$1" click "$2" "$3"
  fi
}

wlh_stop() {
  if [[ -n "${wlh_xvfb[$1]:-}" ]]; then wlh_stop_weston "$1"; else wlh_stop_mutter "$1"; fi
}

# Starts a mutter named $1 with its remote desktop driver.
wlh_start_mutter() {
  local name=$1 dir=$work/wl-$1 fd
  rm -rf "$dir"  # a round's before
  mkdir -p "$dir/run"
  chmod 700 "$dir/run"
  compositor_helpers=()
  start_mutter "$dir" || { echo "bench-background: $compositor_error" >&2; return 1; }
  wlh_pid[$name]=$compositor_pid wlh_runtime[$name]=$compositor_runtime
  wlh_helpers[$name]="${compositor_helpers[*]}" wlh_socket[$name]=$compositor_socket
  wlh_bus[$name]=$compositor_bus
  compositor_pid='' compositor_runtime='' compositor_socket='' compositor_bus='' compositor_helpers=()
  mkfifo "$dir/in" "$dir/out"
  DBUS_SESSION_BUS_ADDRESS="${wlh_bus[$name]}" XDG_RUNTIME_DIR="${wlh_runtime[$name]}" \
    /usr/bin/python3 "$root/tests/lib/mutter_screen.py" <"$dir/in" >"$dir/out" 2>"$dir/remote.log" &
  wlh_remote[$name]=$!
  exec {fd}<>"$dir/in"
  wlh_in[$name]=$fd
  exec {fd}<>"$dir/out"
  wlh_out[$name]=$fd
  local answer
  read -r -t 30 answer <&"${wlh_out[$name]}" || answer="no answer"
  [[ $answer == ready ]] || { echo "bench-background: mutter's remote desktop: $answer" >&2; return 1; }
}

wlh_stop_mutter() {
  local name=$1 in=${wlh_in[$1]:-} out=${wlh_out[$1]:-}
  wlh_quit "$name"
  kill "${wlh_remote[$name]:-}" 2>/dev/null || true
  wait "${wlh_remote[$name]:-}" 2>/dev/null || true
  [[ -z "$in" ]] || exec {in}>&-
  [[ -z "$out" ]] || exec {out}<&-
  compositor_pid=${wlh_pid[$name]} compositor_runtime=${wlh_runtime[$name]}
  read -r -a compositor_helpers <<<"${wlh_helpers[$name]}"
  stop_compositor
  unset "wlh_pid[$name]" "wlh_in[$name]" "wlh_out[$name]" "wlh_remote[$name]"
}

wlh_ask() {  # NAME COMMAND...: one command to mutter $1's driver, which must answer ok
  local name=$1 answer
  shift
  echo "$*" >&"${wlh_in[$name]}"
  read -r -t 30 answer <&"${wlh_out[$name]}" || answer="no answer"
  [[ $answer == ok ]] || { echo "bench-background: $1 on $name: $answer" >&2; return 1; }
}

# Starts program $2 on compositor $1 and waits until its window is painted; sets wlh_app[$1].
wlh_launch() {
  local name=$1 program=$2
  env -u DISPLAY -u QT_QPA_PLATFORM -u QT_WAYLAND_DISABLE_WINDOWDECORATION \
    -u DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY="${wlh_socket[$name]}" \
    XDG_RUNTIME_DIR="$work/wl-$name/run" "$program" >/dev/null 2>&1 &
  wlh_app[$name]=$!
  poll 20 wlh_shows "$name" || { echo "bench-background: no window on $name" >&2; return 1; }
}

wlh_quit() {
  [[ -n "${wlh_app[$1]:-}" ]] || return 0
  kill "${wlh_app[$1]}" 2>/dev/null || true
  wait "${wlh_app[$1]}" 2>/dev/null || true
  wlh_app[$1]=
}

# LEFT TOP WIDTH HEIGHT of the window's face (#EFEFEF) on compositor $1's screen, empty when
# none shows: the timer's client area below its bar, or the toy's window with Qt's bar.
wlh_window() {
  wlh_shot "$1" "$work/wl-$1/screen.png" || return 0
  convert "$work/wl-$1/screen.png" -fill black +opaque '#EFEFEF' -fill white -opaque '#EFEFEF' \
    -trim -format '%X %Y %w %h' info:- 2>/dev/null | awk '$3 > 500 { print $1 + 0, $2 + 0, $3, $4 }'
}

wlh_shows() { [[ -n "$(wlh_window "$1")" ]]; }
wlh_gone() { [[ -z "$(wlh_window "$1")" ]]; }

# Clicks the minimise button of compositor $1's window, found at X Y from the window's top
# right, and waits until the window has left the screen.
wlh_minimise() {
  local name=$1 from_right=$2 below=$3 left top width
  read -r left top width _ < <(wlh_window "$name")
  wlh_click "$name" $((left + width - from_right)) $((top + below)) || return 1
  poll 10 wlh_gone "$name" || { echo "bench-background: $name's window stayed" >&2; return 1; }
}

# Each thread of process $1: its id, kind (gui, events, frames, other), voluntary switches
# and ns on the CPU. Qt starts its two Wayland event threads in that order.
wlh_threads() {
  local task ns rest kind nth=0
  for task in $(printf '%s\n' /proc/"$1"/task/* | sed 's|.*/||' | sort -n); do
    read -r ns rest <"/proc/$1/task/$task/schedstat" 2>/dev/null || continue
    kind=other
    if [[ $task == "$1" ]]; then
      kind=gui
    elif [[ $(cat "/proc/$1/task/$task/comm" 2>/dev/null) == WaylandEventThr* ]] && ((nth < 2)); then
      if ((nth++ == 0)); then kind=events; else kind=frames; fi
    fi
    echo "$task $kind $(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/task/$task/status" 2>/dev/null) $ns"
  done
}

wlh_names=(minutka.mutter toy.mutter minutka.weston toy.weston)

wlh_measure() {  # LABEL [TOY'S LABEL]: one line for each program into $work/wlh.rows
  local name label
  for name in "${wlh_names[@]}"; do wlh_threads "${wlh_app[$name]}" >"$work/wlh-before-$name"; done
  sleep "$seconds"
  for name in "${wlh_names[@]}"; do
    label=$1
    [[ $name == minutka.* ]] || label=${2:-$1}
    wlh_threads "${wlh_app[$name]}" | awk -v s="$seconds" -v before="$work/wlh-before-$name" \
      -v row="$name|$label" '
      BEGIN { while ((getline line < before) > 0) { split(line, f, " "); w[f[1]] = f[3]; c[f[1]] = f[4] } }
      ($1 in w) { d = $3 - w[$1]; by[$2] += d; all += d; cpu += $4 - c[$1] }
      END { printf "%s|%.2f|%.2f|%.2f|%.2f|%.2f|%.1f\n", row, by["gui"] / s, by["events"] / s,
                   by["frames"] / s, by["other"] / s, all / s, cpu / 1e6 }' >>"$work/wlh.rows"
  done
}

wlh_launch_all() {
  local name
  for name in "${wlh_names[@]}"; do
    if [[ $name == minutka.* ]]; then wlh_launch "$name" "$app"; else wlh_launch "$name" "$wlh_toy"; fi ||
      return 1
  done
}

# The timer's minimise button is 42 px from the right end of its client area and 15 px
# above it; the toy's, in Qt's bar, 63 px from the right and 16 px below the window's top.
wlh_minimise_all() {
  local name
  for name in "${wlh_names[@]}"; do
    if [[ $name == minutka.* ]]; then wlh_minimise "$name" 42 -15; else wlh_minimise "$name" 63 16; fi ||
      return 1
  done
  sleep 1
}

wlh_round() {
  local name left top
  for name in "${wlh_names[@]}"; do "wlh_start_${name#*.}" "$name" || return 1; done
  wlh_launch_all || return 1
  sleep 3
  wlh_measure 'visible, idle'
  wlh_minimise_all || return 1
  wlh_measure 'minimised, idle'
  for name in "${wlh_names[@]}"; do wlh_quit "$name"; done
  wlh_launch_all || return 1
  for name in minutka.mutter minutka.weston; do
    read -r left top _ _ < <(wlh_window "$name")
    wlh_click "$name" $((left + 464)) $((top + 166)) || return 1  # an hour
    wlh_click "$name" $((left + 496)) $((top + 40)) || return 1   # START
  done
  sleep 3
  wlh_measure 'visible, counting an hour' 'visible, started again'
  wlh_minimise_all || return 1
  wlh_measure 'minimised, counting an hour' 'minimised again'
  for name in "${wlh_names[@]}"; do wlh_stop "$name"; done
}

wayland_hidden_bench() {
  [[ -x "$wlh_toy" ]] || { echo "bench-background: no clock-toy at $wlh_toy (CLOCK_TOY=)" >&2; return 1; }
  local round load
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  : >"$work/wlh.rows"
  for ((round = 1; round <= wlh_runs; ++round)); do
    wlh_round || return 1
    echo "Wayland round $round of $wlh_runs done" >&2
  done
  echo
  printf '%-50s %6s %6s %6s %6s %6s %8s\n' "on Wayland ($seconds s, wakes/s)" GUI events \
    frames other all 'CPU ms'
  awk -F'|' '{ key = $1 "|" $2; if (!(key in seen)) { seen[key] = 1; order[++n] = key }
               for (i = 3; i <= 8; ++i) v[key, i] = v[key, i] (v[key, i] == "" ? "" : "/") $i }
       END { for (k = 1; k <= n; ++k) { split(order[k], p, "|")
               split(p[1], q, ".")
               line = sprintf("%-50s", (q[1] == "toy" ? "clock-toy" : q[1]) " on " q[2] ", " p[2])
               for (i = 3; i <= 8; ++i) line = line " " v[order[k], i]
               print line } }' "$work/wlh.rows"
  echo "(each round's figure, separated by /; load average at the start: $load)"
}
