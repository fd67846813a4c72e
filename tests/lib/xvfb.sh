# shellcheck shell=bash
# Sourced by the shell tests that need a display: a private X server for one run, next to
# whatever other servers (a desktop, parallel tests) already hold display numbers. The
# server picks a free number itself (-displayfd) and reports it once it accepts clients,
# so that two tests starting at once can never be handed the same display. -noreset: an X
# server resets when its last client leaves, and drops a client that connects meanwhile,
# such as the program just after a probe of the display, or a stray client of a test whose
# display had the same number before. xvfb.py starts the same server for the Python tests.

# start_xvfb [LOG]: sets XVFB_PID and XVFB_DISPLAY (":N"), or returns 1. The server's
# messages go to LOG, if given.
start_xvfb() {
  local log=${1:-/dev/null} reported waited
  reported=$(mktemp "${TMPDIR:-/tmp}/minutka-xvfb.XXXXXX")
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$reported" >"$log" 2>&1 &
  XVFB_PID=$!
  for ((waited = 0; waited < 100; waited++)); do
    if [[ -s "$reported" ]]; then
      XVFB_DISPLAY=":$(head -n1 "$reported")"
      rm -f "$reported"
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$reported"
  stop_xvfb
  echo "Xvfb did not start" >&2
  return 1
}

stop_xvfb() {
  [[ -n "${XVFB_PID:-}" ]] || return 0
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=
}
