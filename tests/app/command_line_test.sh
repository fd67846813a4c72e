#!/usr/bin/env bash
# Runs the program with each command line of the table, with no display anywhere: help and
# version answer on stdout with status 0 and nothing on stderr (a window attempt would fail
# on the missing display), and a mistake gets one line naming it, then the usage, on stderr
# with status 2, and no window is tried. Then the starts that are taken, and no command
# line, where the window cannot open for want of a display: status 1 and one line.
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
  "--start 86401|2|minutka: Bad duration '86401' for --start: more than 24 hours."
  "--start 24:00:01|2|minutka: Bad duration '24:00:01' for --start: more than 24 hours."
  "--start 0:60|2|minutka: Bad duration '0:60' for --start: seconds run from 0 to 59."
  "--start 60:00|2|minutka: Bad duration '60:00' for --start: minutes run from 0 to 59."
  "--start -5|2|minutka: Bad duration '-5' for --start: a duration cannot be negative."
  "--start=-1:00|2|minutka: Bad duration '-1:00' for --start: a duration cannot be negative."
  "--start 5m|2|minutka: Bad duration '5m' for --start: not [[H:]MM:]SS nor a number of seconds."
  "--start=|2|minutka: Bad duration '' for --start: no duration given."
  "--start|2|minutka: Missing value after '--start'."
  "--start 1 --start 2|2|minutka: --start can be given only once."
  "--start 90 --egg natvrdo|2|minutka: --start and --egg cannot be given together."
  "--egg natvrdo --start 90|2|minutka: --start and --egg cannot be given together."
  "--egg soft|2|minutka: Unknown egg 'soft' for --egg: namekko, nahnilicku or natvrdo."
  "--egg|2|minutka: Missing value after '--egg'."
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

# A start the command line takes gets as far as the window, which finds no display: status 1
# and the one line of a missing display, as without a command line. Arguments are split at
# "|" here, for the names with a blank.
starts=(
  "--start|0" "--start|90" "--start|5400" "--start|86400" "--start|24:00:00" "--start|4:30"
  "--start=1:30:00" "--egg|namekko" "--egg|naměkko" "--egg|na hniličku" "--egg|nahnilicku"
  "--egg=natvrdo"
)
for row in "${starts[@]}"; do
  IFS='|' read -ra argv <<<"$row"
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= timeout 20 "$minutka" "${argv[@]}" \
    >"$scratch/out" 2>"$scratch/err"
  status=$?
  what="minutka ${argv[*]}"
  ((status == 1)) || fail "$what: status $status, not 1: $(head -c 500 "$scratch/err")"
  [[ "$(cat "$scratch/err")" == "minutka: no display to open the window on: DISPLAY is not set" ]] ||
    fail "$what: stderr is '$(head -c 500 "$scratch/err")'"
done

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
echo "all ${#cases[@]} command lines answered as expected, ${#starts[@]} starts taken, and" \
  "${#displays[@]} missing displays"
