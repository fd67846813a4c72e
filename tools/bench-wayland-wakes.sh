# Sourced by tools/bench: how often the timer wakes as a native Wayland client, thread by
# thread, next to clock-toy (tools/bench-peers/, the floor for a Qt clock window). Each of
# WL_RUNS rounds (default 3) starts four headless compositors at once, weston and mutter
# for each program, with no session bus, and measures over WAKE_S seconds (default 20),
# 5 s after the start, with nothing to do:
#   GUI       the program's main thread
#   events    Qt's reader of the Wayland connection, which hands what it read to the GUI
#             thread and waits until that has dispatched it
#   frames    Qt's thread for frame callbacks, which reads the same connection
#   other     every other thread
# as voluntary context switches a second, and the CPU ms of all threads (schedstat).
# Uses tools/bench's helpers and tools/headless-wayland.sh.

wl_runs="${WL_RUNS:-3}"
wl_wake_s="${WAKE_S:-20}"
wl_names=(minutka.weston toy.weston minutka.mutter toy.mutter)
declare -A wl_compositor_pid wl_compositor_runtime wl_compositor_helpers wl_compositor_socket

# The switches of the threads of $1 so far: GUI, events, frames and other. Qt starts its
# two Wayland event threads in that order, both named WaylandEventThread.
wayland_thread_wakes() {
  local pid=$1 task count name gui=0 events=0 frames=0 other=0 nth=0
  for task in $(printf '%s\n' /proc/"$pid"/task/* | sed 's|.*/||' | sort -n); do
    count=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/task/$task/status" 2>/dev/null)
    name=$(cat "/proc/$pid/task/$task/comm" 2>/dev/null)
    [[ -n "$count" ]] || continue
    if [[ $task == "$pid" ]]; then
      gui=$count
    elif [[ $name == WaylandEventThr* ]] && ((nth < 2)); then
      if ((nth++ == 0)); then events=$count; else frames=$count; fi
    else
      other=$((other + count))
    fi
  done
  echo "$gui $events $frames $other"
}

# Starts a compositor of kind $1 under the name $2; headless-wayland.sh keeps one in its
# globals, so each is put aside under its name.
wayland_wake_start() {
  local kind=$1 name=$2
  mkdir -p "$work/$name"
  compositor_helpers=()
  "start_$kind" "$work/$name" || { echo "bench: $compositor_error" >&2; return 1; }
  wl_compositor_pid[$name]=$compositor_pid
  wl_compositor_runtime[$name]=$compositor_runtime
  wl_compositor_helpers[$name]="${compositor_helpers[*]}"
  wl_compositor_socket[$name]=$compositor_socket
  pids+=("$compositor_pid" "${compositor_helpers[@]}")
  compositor_pid= compositor_runtime= compositor_socket= compositor_bus=
  compositor_helpers=()
}

wayland_wake_stop() {
  local name=$1
  compositor_pid=${wl_compositor_pid[$name]}
  compositor_runtime=${wl_compositor_runtime[$name]}
  read -r -a compositor_helpers <<<"${wl_compositor_helpers[$name]}"
  stop_compositor
}

wayland_wake_run() {
  local name kind program
  local -A pid_of
  for name in "${wl_names[@]}"; do
    kind=${name#*.}
    wayland_wake_start "$kind" "$name" || return 1
  done
  for name in "${wl_names[@]}"; do
    program=$app
    [[ $name == minutka.* ]] || program=$bench_peers/clock-toy
    mkdir -p "$work/$name/run"
    env -u DISPLAY -u QT_QPA_PLATFORM -u QT_WAYLAND_DISABLE_WINDOWDECORATION \
      -u DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY="${wl_compositor_socket[$name]}" \
      XDG_RUNTIME_DIR="$work/$name/run" "$program" >/dev/null 2>&1 &
    pid_of[$name]=$!
    pids+=($!)
  done
  sleep 5
  local -A before cpu
  for name in "${wl_names[@]}"; do
    before[$name]=$(wayland_thread_wakes "${pid_of[$name]}")
    cpu[$name]=$(cpu_ns "${pid_of[$name]}")
  done
  sleep "$wl_wake_s"
  local now i
  local -a was is
  local -r parts=(gui events frames other)
  for name in "${wl_names[@]}"; do
    read -r -a was <<<"${before[$name]}"
    read -r -a is <<<"$(wayland_thread_wakes "${pid_of[$name]}")"
    now=0
    for i in 0 1 2 3; do
      awk -v d=$((is[i] - was[i])) -v s="$wl_wake_s" 'BEGIN { printf "%.2f\n", d / s }' \
        >>"$work/wl.$name.${parts[i]}"
      now=$((now + is[i] - was[i]))
    done
    awk -v d=$now -v s="$wl_wake_s" 'BEGIN { printf "%.2f\n", d / s }' >>"$work/wl.$name.all"
    awk -v d=$(($(cpu_ns "${pid_of[$name]}") - cpu[$name])) 'BEGIN { printf "%.1f\n", d / 1e6 }' \
      >>"$work/wl.$name.cpu"
  done
  for name in "${wl_names[@]}"; do kill "${pid_of[$name]}" 2>/dev/null || true; done
  for name in "${wl_names[@]}"; do wait "${pid_of[$name]}" 2>/dev/null || true; done
  for name in "${wl_names[@]}"; do wayland_wake_stop "$name"; done
  pids=()
}

wayland_wake_bench() {
  [[ -x "$bench_peers/clock-toy" ]] ||
    { echo "bench: no clock-toy at $bench_peers (build the tree with Qt)" >&2; exit 2; }
  local round load
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  for ((round = 1; round <= wl_runs; ++round)); do
    wayland_wake_run || exit 1
    echo "Wayland wake round $round of $wl_runs done" >&2
  done
  echo
  printf '%-26s %7s %7s %7s %7s %7s %8s\n' 'Wayland wake-ups/s, idle' GUI events frames other all 'CPU ms'
  local name part row label
  for name in "${wl_names[@]}"; do
    label=${name/./ on }
    row=$(printf '%-26s' "${label/toy on/clock-toy on}")
    for part in gui events frames other all; do
      row+=$(printf ' %7s' "$(median "$work/wl.$name.$part" | awk '{ printf "%.2f", $1 }')")
    done
    row+=$(printf ' %8s' "$(median "$work/wl.$name.cpu" | awk '{ printf "%.1f", $1 }')")
    echo "$row"
  done
  echo "(medians of $wl_runs rounds of ${wl_wake_s} s, each program on its own headless compositor at"
  echo " once, no session bus; load average at the start: $load)"
}
