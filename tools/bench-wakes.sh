# Sourced by tools/bench: how often the timer wakes and how soon it draws, next to
# `xclock -update 1` and qt-label-beat (a bare Qt 6 Widgets program whose 100 ms QTimer
# sets a label). Each of RUNS runs starts the three on three fresh Xvfbs at once, with no
# session bus, and measures:
#   wakes     wake-ups per second of all threads (voluntary context switches,
#             /proc/PID/task/*/status), idle over IDLE_S, then for the timer alone over
#             WAKE_S seconds (default 20) of a running one-minute countdown and of the
#             blink after an egg
#   idle CPU  all threads' time on the CPU over the idle phase (schedstat)
#   clock     ms from each wall-clock second to the X server's damage report of the clock
#             label (of the whole window for xclock), over the idle phase
#   done      ms from the countdown's end second to the damage report of the completion
#             message, for COMPLETIONS (default 3) egg countdowns of 3 s a run, the
#             process's first completion among them
# Needs python3-xlib for the damage reports. Uses tools/bench's helpers.

bench_peers="${BENCH_PEERS:-$(dirname "$app")/../tools/bench-peers}"
wake_s="${WAKE_S:-20}"
completions="${COMPLETIONS:-3}"

wakes_of() {  # all threads' voluntary context switches so far
  local sum=0 count
  for file in /proc/"$1"/task/*/status; do
    count=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$file" 2>/dev/null) || continue
    sum=$((sum + ${count:-0}))
  done
  echo "$sum"
}


# The damage reports of window $2 on display $1 go to file $3 from now on.
record_damage() {
  DISPLAY=$1 /usr/bin/python3 "$root/tools/bench-peers/damage_times.py" "$2" >"$3" &
  pids+=($!)
}

# Median of the ms past the second of the reports in file $1 that meet the rectangle
# x0 y0 x1 y1 ($2..$5) and lie between ns $6 and $7.
drawn_after_second() {
  awk -v x0="$2" -v y0="$3" -v x1="$4" -v y1="$5" -v from="$6" -v to="$7" '
    $1 >= from && $1 < to && $2 < x1 && $2 + $4 > x0 && $3 < y1 && $3 + $5 > y0 {
      if (!seen[int($1 / 1000000000)]++) printf "%.1f\n", ($1 % 1000000000) / 1e6  # first a second
    }' "$1"
}

# The first report in file $1 meeting the rectangle x0 y0 x1 y1 after ns $6: ms past its second.
first_drawn_after() {
  awk -v x0="$2" -v y0="$3" -v x1="$4" -v y1="$5" -v from="$6" '
    $1 >= from && $2 < x1 && $2 + $4 > x0 && $3 < y1 && $3 + $5 > y0 {
      printf "%.1f\n", ($1 % 1000000000) / 1e6; exit
    }' "$1"
}

measure_wakes() {  # key, seconds, pids...: wake-ups per second of each
  local key=$1 seconds=$2
  shift 2
  local -a before cpu
  local i=0 pid
  for pid in "$@"; do before[i]=$(wakes_of "$pid"); cpu[i]=$(cpu_ns "$pid"); i=$((i + 1)); done
  sleep "$seconds"
  i=0
  for pid in "$@"; do
    awk -v d=$(($(wakes_of "$pid") - before[i])) -v s="$seconds" 'BEGIN { printf "%.2f\n", d / s }' \
      >>"$work/${who_of[$pid]}.wakes-$key"
    awk -v d=$(($(cpu_ns "$pid") - cpu[i])) 'BEGIN { printf "%.1f\n", d / 1e6 }' \
      >>"$work/${who_of[$pid]}.cpu-$key"
    i=$((i + 1))
  done
}

wake_bench_run() {
  local -A display_of xvfb_of
  local who pid
  for who in minutka xclock qtbeat; do
    start_xvfb || { echo "bench: no Xvfb for $who" >&2; return 1; }
    pids+=("$XVFB_PID")
    xvfb_of[$who]=$XVFB_PID display_of[$who]=$XVFB_DISPLAY
  done
  local -a x11=(env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb)
  DISPLAY=${display_of[minutka]} "${x11[@]}" "$app" >/dev/null 2>&1 &
  local app_pid=$!
  DISPLAY=${display_of[xclock]} xclock -update 1 >/dev/null 2>&1 &
  local clock_pid=$!
  DISPLAY=${display_of[qtbeat]} "${x11[@]}" "$bench_peers/qt-label-beat" >/dev/null 2>&1 &
  local beat_pid=$!
  pids+=("$app_pid" "$clock_pid" "$beat_pid")
  declare -gA who_of=([$app_pid]=minutka [$clock_pid]=xclock [$beat_pid]=qtbeat)
  local app_window clock_window
  app_window=$(DISPLAY=${display_of[minutka]} wait_mapped '^minutka pro')
  clock_window=$(DISPLAY=${display_of[xclock]} wait_mapped '^xclock$')
  DISPLAY=${display_of[qtbeat]} wait_mapped '^qt-label-beat$' >/dev/null
  record_damage "${display_of[minutka]}" "$app_window" "$work/minutka.damage"
  record_damage "${display_of[xclock]}" "$clock_window" "$work/xclock.damage"
  sleep 5

  local t0 t1
  t0=$(now_ns)
  measure_wakes idle "$idle_s" "$app_pid" "$clock_pid" "$beat_pid"
  t1=$(now_ns)
  # The clock label lbcas: 32, 24, 193 x 33 pixels.
  drawn_after_second "$work/minutka.damage" 32 24 225 57 "$t0" "$t1" >>"$work/minutka.clock"
  drawn_after_second "$work/xclock.damage" 0 0 10000 10000 "$t0" "$t1" >>"$work/xclock.clock"

  local -a on_app=(env DISPLAY="${display_of[minutka]}" xdotool)
  # Minutes up by one (vsm's up arrow at 464, 238), START (496, 40), the pointer aside.
  "${on_app[@]}" mousemove --window "$app_window" 464 238 click 1
  "${on_app[@]}" mousemove --window "$app_window" 496 40 click 1
  "${on_app[@]}" mousemove --window "$app_window" 600 380
  sleep 1
  measure_wakes running "$wake_s" "$app_pid"
  "${on_app[@]}" mousemove --window "$app_window" 496 88 click 1  # STOP
  "${on_app[@]}" mousemove --window "$app_window" 600 380
  sleep 1

  local k clicked
  for ((k = 1; k <= completions; ++k)); do
    clicked=$(now_ns)
    "${on_app[@]}" mousemove --window "$app_window" 80 284 click 1  # naměkko, 3 s
    "${on_app[@]}" mousemove --window "$app_window" 600 380
    sleep 4.5
    # The completion message lbhotovo: from 240, 72, 233 x 35 pixels.
    local drawn
    drawn=$(first_drawn_after "$work/minutka.damage" 240 72 473 107 $((clicked + 2500000000)))
    if [[ -n "$drawn" ]]; then
      echo "$drawn" >>"$work/minutka.done"
      ((k > 1)) || echo "$drawn" >>"$work/minutka.first-done"
    fi
  done
  measure_wakes blinking "$wake_s" "$app_pid"

  kill "$app_pid" "$clock_pid" "$beat_pid" "${xvfb_of[@]}" 2>/dev/null || true
  wait "$app_pid" "$clock_pid" "$beat_pid" "${xvfb_of[@]}" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  pids=()
  rm -f "$work"/*.damage
}

wake_bench() {
  command -v /usr/bin/python3 >/dev/null && /usr/bin/python3 -c 'import Xlib.ext.damage' 2>/dev/null ||
    { echo "bench: python3-xlib is missing" >&2; exit 2; }
  [[ -x "$bench_peers/qt-label-beat" ]] ||
    { echo "bench: no qt-label-beat at $bench_peers (build the tree with Qt)" >&2; exit 2; }
  local run
  for ((run = 1; run <= runs; ++run)); do
    wake_bench_run
    echo "wake run $run of $runs done" >&2
  done

  echo
  printf '%-34s %10s %10s %12s %8s\n' 'wakes and drawing' minutka xclock qt-label-beat bound
  local_median() { [[ -s "$1" ]] && median "$1" | awk '{ printf "%.1f", $1 }' || echo -; }
  wake_row() {  # label, figure, bound, unit
    printf '%-34s %10s %10s %12s %8s\n' "$1" "$(local_median "$work/minutka.$2")" \
      "$(local_median "$work/xclock.$2")" "$(local_median "$work/qtbeat.$2")" "$3"
  }
  wake_row 'wake-ups/s, idle' wakes-idle '<= 3.5'
  wake_row 'wake-ups/s, one-minute countdown' wakes-running '<= 3.5'
  wake_row 'wake-ups/s, blinking after an egg' wakes-blinking '<= 3.5'
  wake_row "CPU ms over ${idle_s} s idle" cpu-idle -
  wake_row 'clock drawn after the second, ms' clock '<= 10'
  wake_row 'completion drawn after end, ms' done '<= 25'
  wake_row 'first completion drawn after, ms' first-done '<= 25'
  local mine clock beat
  mine=$(median "$work/minutka.cpu-idle") clock=$(median "$work/xclock.cpu-idle")
  beat=$(median "$work/qtbeat.cpu-idle")
  awk -v m="$mine" -v c="$clock" -v b="$beat" 'BEGIN {
    printf "idle CPU: %.2f x qt-label-beat (<= 0.45), %.2f x xclock (<= 2)\n", m / b, m / c }'
  echo "(medians of $runs runs, all on their own Xvfb at once, no session bus; $completions completions a run)"
}
