# Sourced by tools/bench: what a second costs the timer next to the floor for a Qt clock
# window, clock-toy (tools/bench-peers/: the timer's window size, a bold label set by a
# single-shot timer just after each wall-clock second, no shared-memory images), and
# `xclock -update 1`. Each of TOY_RUNS rounds (default 3) starts the three on three fresh
# Xvfbs at once, with no session bus, and measures all three over the same STATE_S
# seconds (default 20) in each of the timer's states:
#   idle        nothing to do
#   counting    a one-minute countdown (minutes up by one, START)
#   blink, ack  after a three-second egg, the ring silenced by a press on the form
#   blink, out  after another egg, left alone until its ring has run out (RING_S, 62 s)
# For each state the medians of the rounds: wake-ups a second of all threads (voluntary
# context switches), CPU ms of all threads (schedstat), and the timer's CPU divided by the
# toy's and by xclock's, taken round by round in the same seconds. Uses tools/bench's and
# tools/bench-wakes.sh's helpers.

toy_runs="${TOY_RUNS:-3}"
state_s="${STATE_S:-20}"
ring_s="${RING_S:-62}"
toy_states=(idle counting blink-ack blink-out)

# Wake-ups and CPU of each of the pids over $2 seconds, as figures of state $1, and the
# timer's CPU over the toy's and xclock's in the same seconds.
toy_measure() {
  local state=$1
  measure_wakes "$@"
  local mine toy clock
  mine=$(tail -n1 "$work/toy.minutka.cpu-$state") toy=$(tail -n1 "$work/toy.toy.cpu-$state")
  clock=$(tail -n1 "$work/toy.xclock.cpu-$state")
  awk -v m="$mine" -v t="$toy" 'BEGIN { printf "%.3f\n", (t > 0) ? m / t : 0 }' >>"$work/toy.ratio-toy-$state"
  awk -v m="$mine" -v c="$clock" 'BEGIN { printf "%.3f\n", (c > 0) ? m / c : 0 }' >>"$work/toy.ratio-xclock-$state"
}

toy_bench_run() {
  local -A display_of xvfb_of
  local who
  for who in minutka toy xclock; do
    start_xvfb || { echo "bench: no Xvfb for $who" >&2; return 1; }
    pids+=("$XVFB_PID")
    xvfb_of[$who]=$XVFB_PID display_of[$who]=$XVFB_DISPLAY
  done
  local -a x11=(env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb)
  DISPLAY=${display_of[minutka]} "${x11[@]}" "$app" >/dev/null 2>&1 &
  local app_pid=$!
  DISPLAY=${display_of[toy]} "${x11[@]}" "$bench_peers/clock-toy" >/dev/null 2>&1 &
  local toy_pid=$!
  DISPLAY=${display_of[xclock]} xclock -update 1 >/dev/null 2>&1 &
  local clock_pid=$!
  pids+=("$app_pid" "$toy_pid" "$clock_pid")
  # measure_wakes files each program's figures under its name here.
  declare -gA who_of=([$app_pid]=toy.minutka [$toy_pid]=toy.toy [$clock_pid]=toy.xclock)
  local app_window
  app_window=$(DISPLAY=${display_of[minutka]} wait_mapped '^minutka pro')
  DISPLAY=${display_of[toy]} wait_mapped '^clock-toy$' >/dev/null
  DISPLAY=${display_of[xclock]} wait_mapped '^xclock$' >/dev/null
  local -a on_app=(env DISPLAY="${display_of[minutka]}" xdotool)
  local -a all=("$app_pid" "$toy_pid" "$clock_pid")
  sleep 5

  toy_measure idle "$state_s" "${all[@]}"
  # Minutes up by one (vsm's up arrow at 464, 238), START (496, 40), the pointer aside.
  "${on_app[@]}" mousemove --window "$app_window" 464 238 click 1
  "${on_app[@]}" mousemove --window "$app_window" 496 40 click 1
  "${on_app[@]}" mousemove --window "$app_window" 600 380
  sleep 1  # the clicks' own repaints are not the countdown's cost
  toy_measure counting "$state_s" "${all[@]}"
  "${on_app[@]}" mousemove --window "$app_window" 496 88 click 1  # STOP
  # naměkko (80, 284): an egg of 3 s; then a press on the form's bare ground (560, 360)
  # silences its ring.
  "${on_app[@]}" mousemove --window "$app_window" 80 284 click 1
  "${on_app[@]}" mousemove --window "$app_window" 560 360
  sleep 4.5
  "${on_app[@]}" click 1
  sleep 1
  toy_measure blink-ack "$state_s" "${all[@]}"
  "${on_app[@]}" mousemove --window "$app_window" 80 284 click 1
  "${on_app[@]}" mousemove --window "$app_window" 600 380
  sleep $((3 + ring_s))
  toy_measure blink-out "$state_s" "${all[@]}"

  kill "${all[@]}" "${xvfb_of[@]}" 2>/dev/null || true
  wait "${all[@]}" "${xvfb_of[@]}" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  pids=()
}

toy_bench() {
  [[ -x "$bench_peers/clock-toy" ]] ||
    { echo "bench: no clock-toy at $bench_peers (build the tree with Qt)" >&2; exit 2; }
  local load round
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  for ((round = 1; round <= toy_runs; ++round)); do
    toy_bench_run
    echo "toy round $round of $toy_runs done" >&2
  done

  local_median() { [[ -s "$1" ]] && median "$1" | awk -v f="$2" '{ printf f, $1 }' || echo -; }
  echo
  printf '%-10s %8s %8s %8s   %8s %8s %8s   %7s %7s\n' 'per state' 'wakes/s' '' '' 'CPU ms' '' '' 'minutka' ''
  printf '%-10s %8s %8s %8s   %8s %8s %8s   %7s %7s\n' '' minutka toy xclock minutka toy xclock '÷ toy' '÷ xclock'
  local state
  for state in "${toy_states[@]}"; do
    printf '%-10s %8s %8s %8s   %8s %8s %8s   %7s %7s\n' "$state" \
      "$(local_median "$work/toy.minutka.wakes-$state" %.2f)" \
      "$(local_median "$work/toy.toy.wakes-$state" %.2f)" \
      "$(local_median "$work/toy.xclock.wakes-$state" %.2f)" \
      "$(local_median "$work/toy.minutka.cpu-$state" %.1f)" \
      "$(local_median "$work/toy.toy.cpu-$state" %.1f)" \
      "$(local_median "$work/toy.xclock.cpu-$state" %.1f)" \
      "$(local_median "$work/toy.ratio-toy-$state" %.2f)" \
      "$(local_median "$work/toy.ratio-xclock-$state" %.2f)"
  done
  echo "(medians of $toy_runs rounds of ${state_s} s, each program on its own Xvfb at once, no session bus;"
  echo " ratios taken round by round; load average at the start: $load)"
}
