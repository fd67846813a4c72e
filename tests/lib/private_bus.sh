# shellcheck shell=bash
# Sourced by the shell desktop tests: a private session bus for one test, with
# session_bus.conf beside this file, which starts nothing on demand (private_bus.py beside
# it does the same for the Python tests).
#
#   start_private_bus DIR   starts it, logging to DIR/bus.log; exports
#                           DBUS_SESSION_BUS_ADDRESS and sets private_bus_pid; returns 1
#                           with the reason in private_bus_error when it did not start
#   bus_name_owned NAME     status 0 once NAME has an owner (for poll, before the program
#                           starts: a service it needs must be there first)
#   stop_private_bus        ends it

private_bus_pid=
private_bus_error=

start_private_bus() {
  local dir=$1 waited
  dbus-daemon --config-file="$(dirname "${BASH_SOURCE[0]}")/session_bus.conf" --nofork \
    --nopidfile --print-address=3 3>"$dir/bus-address" 2>"$dir/bus.log" &
  private_bus_pid=$!
  for ((waited = 0; waited < 100; waited++)); do
    if [[ -s "$dir/bus-address" ]]; then
      DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$dir/bus-address")
      export DBUS_SESSION_BUS_ADDRESS
      return 0
    fi
    kill -0 "$private_bus_pid" 2>/dev/null || break
    sleep 0.1
  done
  private_bus_error="no session bus: $(cat "$dir/bus.log")"
  stop_private_bus
  return 1
}

bus_name_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

stop_private_bus() {
  [[ -n "$private_bus_pid" ]] || return 0
  kill "$private_bus_pid" 2>/dev/null || true
  wait "$private_bus_pid" 2>/dev/null || true
  private_bus_pid=
}
