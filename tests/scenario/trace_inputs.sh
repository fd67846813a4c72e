#!/usr/bin/env bash
# trace_inputs.sh MINUTKA_TRACE VERSION
# Runs minutka-trace on inputs it cannot or must not run, on its options, and with an output
# it cannot write, checking the exit status, that a refused input prints nothing on
# standard output, and that every message names its input or line and reaches the terminal
# as plain valid UTF-8.
set -uo pipefail
export trace="$1" version="$2"
export LC_ALL=C
work="$(mktemp -d)"
export work
trap 'rm -rf "$work"' EXIT

{ printf 'wait 1\n'; head -c 1048576 /dev/zero | tr '\0' x; printf '\n'; } >"$work/megabyte.scn"
printf 'clock 07:30:00.000\nclick cb3\nwait 1500\n' >"$work/plain.scn"
{ printf '\357\273\277'; cat "$work/plain.scn"; } >"$work/bom.scn"
mkdir "$work/dir"
# Some 100 days of virtual time: a run to its end takes some 20 s, one that stops at the
# first failed write none, and the timeout tells them apart.
printf 'click cb7\nwait 2147483647\nwait 2147483647\nwait 2147483647\nwait 2147483647\n' \
  >"$work/months.scn"

failures=0
stderr_start() { head -c 300 "$work/err" | cat -v; }
fail() {
  echo "FAIL $name: $*"
  failures=$((failures + 1))
}

# check NAME STATUS STDERR_PART COMMAND: runs COMMAND in bash; a refused input (status 2)
# must leave standard output empty. An empty STDERR_PART wants stderr empty.
check() {
  name="$1" status="$2" expected="$3" command="$4"
  bash -c "$command" >"$work/out" 2>"$work/err"
  local actual=$?
  ((actual == status)) || fail "exit status $actual, expected $status; stderr: $(stderr_start)"
  if [[ -z "$expected" ]]; then
    [[ -s "$work/err" ]] && fail "wrote to stderr: $(stderr_start)"
  else
    grep -qF -- "$expected" "$work/err" || fail "stderr lacks '$expected': $(stderr_start)"
  fi
  if ((status == 2)) && [[ -s "$work/out" ]]; then fail "printed on standard output"; fi
  if [[ -n "$(tr -d '\n\040-\176\200-\377' <"$work/err")" ]]; then fail "control bytes in stderr"; fi
  iconv -f UTF-8 -t UTF-8 "$work/err" >/dev/null 2>&1 || fail "stderr is not valid UTF-8"
  if awk 'length > 200 { found = 1 } END { exit !found }' "$work/err"; then
    fail "a line of stderr longer than 200 bytes"
  fi
}

check "directory argument" 2 "minutka-trace: cannot read $work/dir: Is a directory" \
  '"$trace" "$work/dir"'
check "directory as standard input" 2 "minutka-trace: cannot read standard input: Is a directory" \
  '"$trace" <"$work/dir"'
check "closed standard input" 2 "minutka-trace: cannot read standard input: Bad file descriptor" \
  '"$trace" <&-'
check "missing file" 2 "minutka-trace: cannot read $work/missing.scn: No such file or directory" \
  '"$trace" "$work/missing.scn"'
check "endless input" 2 "minutka-trace: standard input: longer than 64 MiB" \
  'yes "click cb3" | "$trace"'
check "endless NUL bytes" 2 "minutka-trace: line 1: longer than 4096 bytes" '"$trace" </dev/zero'
check "1 MB word" 2 "minutka-trace: line 2: longer than 4096 bytes" '"$trace" "$work/megabyte.scn"'
check "NUL byte" 2 'minutka-trace: line 2: unknown command cli\x00ck' \
  'printf "wait 1\ncli\0ck cb3\n" | "$trace"'
check "invalid UTF-8" 2 'minutka-trace: line 1: unknown control cb\xFF\xFE' \
  'printf "click cb\377\376\n" | "$trace"'
check "escape sequence" 2 'minutka-trace: line 1: unknown control \x1B[2J\x1B]0;owned\x07' \
  'printf "click \033[2J\033]0;owned\007\n" | "$trace"'
check "long word" 2 "minutka-trace: line 1: unknown command $(printf 'y%.0s' {1..60})…" \
  'printf "%04000d\n" 0 | tr 0 y | "$trace"'
check "Czech word" 2 "minutka-trace: line 1: unknown command klikni" \
  'printf "klikni cb3\n" | "$trace"'
check "unknown option" 2 "minutka-trace: unknown option '--frobnicate'" '"$trace" --frobnicate'
grep -q "^usage: minutka-trace" "$work/err" || fail "no usage on stderr"
check "two scenarios" 2 "minutka-trace: one scenario at most" '"$trace" "$work/plain.scn" -'

check "byte-order mark" 0 "" '"$trace" "$work/bom.scn"'
"$trace" "$work/plain.scn" | cmp -s - "$work/out" || fail "trace differs from the one without it"
[[ -s "$work/out" ]] || fail "no trace"
check "empty standard input" 0 "" '"$trace" </dev/null'
[[ -s "$work/out" ]] && fail "printed a trace"
check "dash for standard input" 0 "" '"$trace" - <"$work/plain.scn"'
"$trace" "$work/plain.scn" | cmp -s - "$work/out" || fail "trace differs from the file's"
for option in --help -h; do
  check "$option" 0 "" "\"\$trace\" $option"
  grep -q "^usage: minutka-trace" "$work/out" || fail "no usage on stdout"
done
for option in --version -v; do
  check "$option" 0 "" "\"\$trace\" $option"
  [[ "$(cat "$work/out")" == "minutka-trace $version" ]] || fail "printed '$(cat "$work/out")'"
done

# An output that cannot be written ends the run at the first failed write, with status 3
# and the reason, the options' answers too.
full="cannot write standard output: No space left on device"
closed="cannot write standard output: Bad file descriptor"
broken="cannot write standard output: Broken pipe"
for what in "\"\$work/months.scn\"" --help --version; do
  check "$what to a full disk" 3 "minutka-trace: $full" "timeout 10 \"\$trace\" $what >/dev/full"
  check "$what to a closed output" 3 "minutka-trace: $closed" "timeout 10 \"\$trace\" $what >&-"
done
check "a trace to a reader that has gone" 3 "minutka-trace: $broken" \
  'timeout 10 "$trace" "$work/months.scn" | head -c 1 >/dev/null; exit "${PIPESTATUS[0]}"'
# A pipe whose reading end is closed before the program starts.
gone='import os, subprocess, sys; r, w = os.pipe(); os.close(r); sys.exit(subprocess.call(sys.argv[1:], stdout=w))'
export gone
for what in --help --version; do
  check "$what to a reader that has gone" 3 "minutka-trace: $broken" \
    "python3 -c \"\$gone\" timeout 10 \"\$trace\" $what"
done

((failures == 0)) && echo "all inputs handled"
exit $((failures != 0))
