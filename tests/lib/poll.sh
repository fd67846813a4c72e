# shellcheck shell=bash
# Sourced by the test scripts that drive the real program: they wait for what they expect
# with a deadline, never for a fixed time.

now_ms() { date +%s%3N; }

# poll SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds (status 0) or
# SECONDS pass (status 1).
poll() {
  local seconds=$1
  shift
  local deadline=$(($(now_ms) + seconds * 1000))
  until "$@"; do
    (($(now_ms) < deadline)) || return 1
    sleep 0.1
  done
}
