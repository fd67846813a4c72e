# shellcheck shell=bash
# Sourced by the test scripts that drive the real program: they wait for what they expect
# with a deadline, never for a fixed time, and stamp what they see with bash's own clock,
# starting no process for it, so that a busy machine delays no stamp by a fork and an exec.
# The clock is the wall clock in milliseconds, that of window_watch.py beside this file.

# now_ms: prints the time.
now_ms() {
  local t=${EPOCHREALTIME//[!0-9]/}  # seconds and microseconds, in any locale
  echo "${t::-3}"
}

# stamp_lines: copies its input to its output, each line after the time it was read.
stamp_lines() {
  local line t
  while IFS= read -r line; do
    t=${EPOCHREALTIME//[!0-9]/}
    printf '%s %s\n' "${t::-3}" "$line"
  done
}

# poll SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds (status 0) or
# SECONDS pass (status 1).
poll() {
  local seconds=$1 t
  shift
  t=${EPOCHREALTIME//[!0-9]/}
  local deadline=$((${t::-3} + seconds * 1000))
  until "$@"; do
    t=${EPOCHREALTIME//[!0-9]/}
    ((${t::-3} < deadline)) || return 1
    sleep 0.1
  done
}
