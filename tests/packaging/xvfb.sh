# shellcheck shell=bash
# Sourced by the package test: a private X server for one run, next to whatever other
# servers (a desktop, parallel tests) already hold display numbers.

# start_xvfb: sets XVFB_PID and XVFB_DISPLAY (":N"), or returns 1.
start_xvfb() {
  local number waited
  for ((number = 70; number < 170; number++)); do
    [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
    Xvfb ":$number" -nolisten tcp -screen 0 800x600x24 >/dev/null 2>&1 &
    XVFB_PID=$!
    # Another server may take the same number between the check and the start; the lock
    # file names the pid of whoever won.
    for ((waited = 0; waited < 100; waited++)); do
      kill -0 "$XVFB_PID" 2>/dev/null || break
      if [[ "$(tr -d ' \n' 2>/dev/null </tmp/.X$number-lock)" == "$XVFB_PID" ]] &&
        xdpyinfo -display ":$number" >/dev/null 2>&1; then
        XVFB_DISPLAY=":$number"
        return 0
      fi
      sleep 0.1
    done
    stop_xvfb
  done
  echo "no free X display found" >&2
  return 1
}

stop_xvfb() {
  [[ -n "${XVFB_PID:-}" ]] || return 0
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=
}
