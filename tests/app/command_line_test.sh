#!/usr/bin/env bash
# Runs the program with each command line of the table, with no display anywhere: help and
# version answer on stdout with status 0 and nothing on stderr (a window attempt would fail
# on the missing display), and a mistake gets one line naming it, then the usage, on stderr
# with status 2. Then without a command line, where the window cannot open for want of a
# display: status 1 and one line.
# Usage: command_line_test.sh MINUTKA VERSION
set -uo pipefail

minutka="$1"
version="$2"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/minutka-cli.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run ARGS...: runs the program headless; sets status, and leaves stdout and stderr in files.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= timeout 20 "$minutka" "$@" \
    >"$scratch/out" 2>"$scratch/err"
  status=$?
}

# arguments | expected status | what the answer is: help, version, or the error line
cases=(
  "--help|0|help"
  "-h|0|help"
  "--version|0|version"
  "-v|0|version"
  "--bogus|2|minutka: Unknown option 'bogus'."
  "-x|2|minutka: Unknown option 'x'."
  "stray|2|minutka: Unexpected argument 'stray'."
  "--version stray|2|minutka: Unexpected argument 'stray'."
  "-platform|2|minutka: Missing value after '-platform'."
)
usage="Usage: minutka [options]"
for row in "${cases[@]}"; do
  IFS='|' read -r args expected answer <<<"$row"
  read -ra argv <<<"$args"
  run "${argv[@]}"
  what="minutka $args"
  ((status == expected)) || fail "$what: status $status, not $expected"
  case "$answer" in
    help)
      [[ "$(head -n1 "$scratch/out")" == "$usage" ]] || fail "$what: stdout does not begin '$usage'"
      grep -q -- '--version' "$scratch/out" || fail "$what: help does not list --version"
      [[ ! -s "$scratch/err" ]] || fail "$what: wrote to stderr: $(cat "$scratch/err")"
      ;;
    version)
      [[ "$(cat "$scratch/out")" == "minutka $version" ]] ||
        fail "$what: printed '$(cat "$scratch/out")', not 'minutka $version'"
      [[ ! -s "$scratch/err" ]] || fail "$what: wrote to stderr: $(cat "$scratch/err")"
      ;;
    *)
      [[ ! -s "$scratch/out" ]] || fail "$what: wrote to stdout: $(cat "$scratch/out")"
      [[ "$(sed -n 1p "$scratch/err")" == "$answer" ]] ||
        fail "$what: first line on stderr is '$(sed -n 1p "$scratch/err")', not '$answer'"
      [[ "$(sed -n 2p "$scratch/err")" == "$usage" ]] ||
        fail "$what: the usage does not follow the error line"
      ;;
  esac
done

# An answer that cannot be written is not a success.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= timeout 20 "$minutka" --version >/dev/full 2>/dev/null
status=$?
((status == 1)) || fail "minutka --version >/dev/full: status $status, not 1"

# Without a display to open the window on: status 1 (not Qt's abort and core dump) and one
# line on stderr naming what is missing.
# environment | the line
free_display=4242
while [[ -e "/tmp/.X11-unix/X$free_display" ]]; do free_display=$((free_display + 1)); done
displays=(
  "QT_QPA_PLATFORM=|minutka: no display to open the window on: DISPLAY is not set"
  "QT_QPA_PLATFORM= DISPLAY=:$free_display|minutka: no display to open the window on: no X server at display :$free_display"
  "QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$scratch WAYLAND_DISPLAY=none|minutka: no display to open the window on: no Wayland compositor at none"
)
for row in "${displays[@]}"; do
  IFS='|' read -r settings answer <<<"$row"
  read -ra assignments <<<"$settings"
  env -u DISPLAY -u WAYLAND_DISPLAY "${assignments[@]}" timeout 20 "$minutka" \
    >"$scratch/out" 2>"$scratch/err"
  status=$?
  what="minutka with $settings"
  ((status == 1)) || fail "$what: status $status, not 1"
  [[ ! -s "$scratch/out" ]] || fail "$what: wrote to stdout: $(cat "$scratch/out")"
  [[ "$(cat "$scratch/err")" == "$answer" ]] ||
    fail "$what: stderr is '$(head -c 500 "$scratch/err")', not the one line '$answer'"
done

((failures == 0)) || exit 1
echo "all ${#cases[@]} command lines answered as expected, and ${#displays[@]} missing displays"
