#!/usr/bin/env bash
# sound_test.sh MINUTKA CLOSE_WINDOW [pulse|alsa|none|logged|unattended|frozen|terminated]: the real program on
# its own Xvfb display beside private PulseAudio servers whose only sink is a null sink,
# through completions of the first egg button (3 s each). Every sink input is logged with
# the time it came and went.
#   pulse       the program finds the server as a desktop session does ($XDG_RUNTIME_DIR):
#               each completion's ring starts within a second with the alarm clock's event,
#               the sink's monitor records it, and one mouse press in the window ends it
#               within half a second. A last ring left going ends with the window, and the
#               process ends within a second of the close.
#   alsa        libcanberra's pulse driver finds no server (PULSE_SERVER points nowhere), but
#               ALSA's default device is the server's, through the ALSA pulse plug-in: the
#               same, now through ALSA, except that the press ends the ring but not the
#               stroke already handed to ALSA, which plays out.
#   none        no server is reachable and ALSA's default device names a card that is not
#               there: the completions are silent and the program prints nothing.
#   logged      as none, with QT_LOGGING_RULES="minutka.sound=true": the first stroke logs
#               why it is silent, each line once; the strokes after it, and a second
#               completion's ring, log nothing more.
#   unattended  one completion nobody acknowledges, watched for 70 s: a stroke at once and
#               then every 3 s, each at its time after the completion, twenty in the
#               minute, and none after it.
#   frozen      the session's server accepts connections and never answers (SIGSTOP): the
#               window goes on blinking, the completion gives up on the server after its
#               first stroke (thawed after 6.5 s, only that stroke's calls finish), the next
#               completion tries it again and rings; frozen again while connected, and the
#               window closed with sound threads stuck on it, the process ends within a
#               second.
#   terminated  as pulse, but the ringing program is sent SIGTERM, as at a logout: it ends
#               within a second with status 0, and the stroke the server plays from its
#               cache ends with it.
# Each time is taken where the event happens: the completion's message and the presses by
# the X server (window_watch.py), the sink inputs as the sound server reports them.
# It prints what it measured; SOUND_TEST_KEEP=1 keeps the scratch directory (logs,
# recordings) for a look afterwards.
set -euo pipefail

app=$1
close_window=$2
mode=${3:-pulse}
here=$(dirname "$0")
source "$here/../../lib/xvfb.sh"
source "$here/../../lib/poll.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/minutka-sound.XXXXXX")
pids=()
stopped=()
recorder=
cleanup() {
  trap - ERR
  set +e
  local pid
  for pid in "${stopped[@]}"; do kill -CONT "$pid" 2>/dev/null; done
  for pid in $recorder "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  [[ -n "$recorder" ]] && wait "$recorder" 2>/dev/null
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  stop_xvfb
  [[ -n "${SOUND_TEST_KEEP:-}" ]] || rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "sound ($mode): $*" >&2
  for log in "$work"/*.log; do
    [[ -s "$log" ]] && { echo "--- ${log##*/}" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

# Nothing here may reach the machine's own sound server or session bus, nor start one.
unset PULSE_SERVER PULSE_SINK PULSE_COOKIE DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
sink=minutka_test

# start_server NAME: a private server with a null sink, and a log of its sink inputs'
# comings and goings with the time of each, in milliseconds, in $work/NAME-events.log.
declare -A server_pid
start_server() {
  local name=$1
  mkdir -p -m 700 "$work/$name/pulse" "$work/$name-home"
  # -n: none of the system's start-up script, so the null sink is the only device; the
  # warning about running as root is expected where the tests run as root. No shared
  # memory with the clients: with it, PulseAudio 16 now and then mistakes the blocks of the
  # ALSA plug-in's short-lived streams while it feeds the recording of the monitor, and
  # aborts ("Cannot send block reference with non-registered memfd ID", then a failed
  # assertion in memblock.c). The samples then travel over the socket, the same samples.
  HOME="$work/$name-home" XDG_RUNTIME_DIR="$work/$name" pulseaudio -n --daemonize=no \
    --use-pid-file=no --exit-idle-time=-1 --realtime=no --high-priority=no --disable-shm=yes \
    --log-target=stderr --log-level=notice \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$work/$name/pulse/native" \
    --load="module-null-sink sink_name=$sink" >"$work/$name-pulseaudio.log" 2>&1 &
  server_pid[$name]=$!
  pids+=($!)
  at "$name" poll 15 pactl info >/dev/null 2>&1 || fail "the sound server $name did not start"
  at "$name" pactl subscribe 2>&1 | stamp_lines >"$work/$name-events.log" &
  pids+=($!)
  subscribed() { at "$name" pactl list short sinks >/dev/null && grep -q "'new' on client" "$work/$name-events.log"; }
  poll 10 subscribed || fail "pactl subscribe reported nothing on $name"
}
socket() { echo "$work/$1/pulse/native"; }
# at NAME COMMAND...: runs a pactl-like command against server NAME.
at() {
  local name=$1
  shift
  PULSE_SERVER="unix:$(socket "$name")" "$@"
}
freeze() { kill -STOP "${server_pid[$1]}" && stopped+=("${server_pid[$1]}"); }
thaw() { kill -CONT "${server_pid[$1]}"; }

# Times (ms) of the sink inputs that came to / went from a server, in order.
came() { awk '/'"'new'"' on sink-input/ { print $1 }' "$work/$1-events.log"; }
went() { awk '/'"'remove'"' on sink-input/ { print $1 }' "$work/$1-events.log"; }
count() { "$@" | wc -l; }
# Every sink input present when each came, with its properties, while the ring goes.
watch_inputs() {
  local name=$1
  while :; do
    at "$name" pactl list sink-inputs 2>/dev/null |
      awk '/^Sink Input #/ { input = substr($3, 2) } /^\t\t/ { print input " " $0 }' >>"$work/$name-inputs.txt"
    sleep 0.2
  done
}
event_of_last() {
  local index
  index=$(grep "'new' on sink-input" "$work/$1-events.log" | tail -n1 | grep -o '#[0-9]*' | tr -d '#')
  awk -v i="$index" '$1 == i && $2 == "event.id" { print $4; exit }' "$work/$1-inputs.txt"
}
application_of_last() {
  local index
  index=$(grep "'new' on sink-input" "$work/$1-events.log" | tail -n1 | grep -o '#[0-9]*' | tr -d '#')
  awk -v i="$index" '$1 == i && $2 == "application.name" { print; exit }' "$work/$1-inputs.txt" | cut -d'"' -f2
}

start_xvfb "$work/xvfb.log" || fail "no X server"
mkdir -m 700 "$work/app-home" "$work/app-run"
app_env=(env DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb HOME="$work/app-home"
  XDG_RUNTIME_DIR="$work/app-run")
# The session's server, where the program looks for it first.
session_server() { ln -s "$(socket "$1")" "$work/app-run/pulse/native"; }
# ALSA's default device: a server's through the plug-in, or a card that is not there.
alsa_server() {
  printf 'pcm.!default { type pulse server "unix:%s" }\nctl.!default { type pulse server "unix:%s" }\n' \
    "$(socket "$1")" "$(socket "$1")" >"$work/app-home/.asoundrc"
}
mkdir -m 700 "$work/app-run/pulse"
case "$mode" in
  pulse | unattended | terminated)
    start_server main
    session_server main
    ;;
  alsa)
    start_server main
    app_env+=(PULSE_SERVER="unix:$work/nowhere")
    alsa_server main
    ;;
  none | logged)
    app_env+=(PULSE_SERVER="unix:$work/nowhere")
    [[ "$mode" == logged ]] && app_env+=(QT_LOGGING_RULES="minutka.sound=true")
    printf 'defaults.pcm.card 99\ndefaults.ctl.card 99\n' >"$work/app-home/.asoundrc"
    ;;
  frozen)
    start_server main
    session_server main
    freeze main
    ;;
  *) fail "unknown mode" ;;
esac
for name in "${!server_pid[@]}"; do
  watch_inputs "$name" &
  pids+=($!)
done

"${app_env[@]}" "$app" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
find_window() { DISPLAY="$XVFB_DISPLAY" xdotool search --name '^minutka pro' >"$work/window" 2>/dev/null; }
poll 15 find_window || fail "no window appeared on $XVFB_DISPLAY (its server $(kill -0 "$XVFB_PID" 2>/dev/null && echo runs || echo ended))"
window=$(head -n1 "$work/window")

# The window as the X server shows it: the message's green (0, 192, 0) or dark red
# (192, 0, 0) where lbhotovo stands, or neither ("none"), and the presses, each line with
# the server's time of it.
DISPLAY="$XVFB_DISPLAY" /usr/bin/python3 "$here/../../lib/window_watch.py" "$window" \
  300x40+240+72 00C000=green C00000=red >"$work/window-events.log" 2>"$work/window-watch.log" &
pids+=($!)
poll 10 test -s "$work/window-events.log" || fail "the window's watch did not start"
window_lines() { wc -l <"$work/window-events.log"; }
# seen_after N KIND: prints the time of the first KIND (press, green, red, none) after the
# window's first N lines; status 1 while there is none.
seen_after() {
  awk -v n="$1" -v kind="$2" 'NR > n && $2 == kind { print $1; found = 1; exit }
    END { exit !found }' "$work/window-events.log"
}
# completed_after N: prints the line and the time of the first time after line N that the
# message came up where it was hidden; status 1 while it has not.
completed_after() {
  awk -v n="$1" '$2 == "press" { next }
    NR > n && $2 != "none" && shown == "none" { print NR, $1; found = 1; exit }
    { shown = $2 }
    END { exit !found }' "$work/window-events.log"
}
# blinked_after N: the message changed colour twice after line N, so both colours showed.
blinked_after() {
  awk -v n="$1" 'NR > n && ($2 == "green" || $2 == "red") { changes++ }
    END { exit !(changes >= 2) }' "$work/window-events.log"
}

# complete: starts the egg countdown and waits for its end. Sets `completed` to the time
# the message came up, and `completed_line` to its line among the window's.
complete() {
  local known
  known=$(window_lines)
  DISPLAY="$XVFB_DISPLAY" xdotool mousemove --window "$window" 80 284 click 1
  came_up() { read -r completed_line completed < <(completed_after "$known"); }
  poll 10 came_up || fail "no completion within 10 s of the click"
}

# press: one mouse click on the form where no control stands. Sets `pressed` to its time.
press() {
  local known
  known=$(window_lines)
  DISPLAY="$XVFB_DISPLAY" xdotool mousemove --window "$window" 5 5 click 1
  pressed_now() { pressed=$(seen_after "$known" press); }
  poll 5 pressed_now || fail "the X server saw no press"
}

# Waits for a stroke on server NAME after the completion; sets `stroke` to its time.
wait_stroke() {
  local name=$1 seconds=$2 known=$3
  more() { (($(count came "$name") > known)); }
  poll "$seconds" more || return 1
  stroke=$(came "$name" | sed -n "$((known + 1))p")
}
# Waits for every sink input on NAME to be gone, and no other to follow at once (ALSA's
# pulse plug-in sets up one stream and at once another to play on); sets `gone` to the
# time the last went. The server's event log may leave out an input that came and went
# at once, so the server's own list decides.
wait_silent() {
  local name=$1
  none_left() { [[ -z "$(at "$name" pactl list short sink-inputs)" ]]; }
  ended() { none_left && sleep 0.3 && none_left; }
  poll "${2:-5}" ended || return 1
  gone=$(went "$name" | tail -n1)
}

report=()
before_press=(true)
# libcanberra's ALSA driver cannot cut a sound short: what it has handed the device plays
# out, which through the pulse plug-in is the whole stroke.
silence_limit=500
[[ "$mode" == alsa ]] && silence_limit=6500
# ring_and_press NAME WITHIN_MS LABEL: one completion whose first stroke must come on NAME
# within WITHIN_MS of the completion, then a press that must end it within 500 ms.
ring_and_press() {
  local name=$1 within=$2 label=$3 known
  known=$(count came "$name")
  complete
  wait_stroke "$name" 10 "$known" || fail "$label: no sink input on $name"
  local delay=$((stroke - completed))
  ((delay <= within)) || fail "$label: the first stroke came $delay ms after the completion"
  "${before_press[@]}" || fail "$label: ${before_press[*]} did not hold before the press"
  press
  wait_silent "$name" 15 || fail "$label: the sound did not end after the press"
  local silenced=$((gone - pressed))
  ((silenced <= silence_limit)) || fail "$label: the press silenced it only after $silenced ms"
  ((silenced >= 0)) || fail "$label: the sound ended before the press"
  [[ "$mode" == alsa ]] || (($(count came "$name") == known + 1)) ||
    fail "$label: $(($(count came "$name") - known)) sink inputs before the press"
  report+=("$label: first stroke on $name $delay ms after the completion, event.id $(event_of_last "$name"), silenced $silenced ms after the press")
}

# The recording's peak in full-scale units 0 to 1 (signed 16-bit little-endian stereo).
peak() {
  /usr/bin/python3 -c '
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
print("%.4f" % (max(map(abs, samples), default=0) / 32768))' "$1"
}

exit_within() {
  local started=$1 limit=$2
  process_gone() { ! kill -0 "$app_pid" 2>/dev/null; }
  poll 5 process_gone || fail "the process did not end after the close"
  local took=$(($(now_ms) - started))
  ((took <= limit)) || fail "the process ended only $took ms after the close"
  closed_in=$took
}

case "$mode" in
  pulse | alsa)
    for completion in 1 2; do
      recording="$work/monitor-$completion.raw"
      PULSE_SERVER="unix:$(socket main)" parecord -d "$sink.monitor" --raw --format=s16le --rate=44100 --channels=2 \
        --latency-msec=50 "$recording" 2>"$work/parecord.log" &
      recorder=$!
      poll 10 test -s "$recording" || fail "the monitor recorded nothing at all"
      # The alarm clock's sound begins with a quarter second of quiet: the press waits
      # until the sink has played some of it.
      loud() { /usr/bin/python3 -c 'import sys; sys.exit(float(sys.argv[1]) < 0.01)' "$(peak "$recording")"; }
      before_press=(poll 5 loud)
      ring_and_press main 1000 "completion $completion"
      before_press=(true)
      kill -INT "$recorder"
      wait "$recorder" || true
      recorder=
      report[-1]+=", peak $(peak "$recording")"
      if [[ "$mode" == pulse ]]; then
        [[ "$(event_of_last main)" == '"alarm-clock-elapsed"' ]] ||
          fail "the stroke has event.id $(event_of_last main), not \"alarm-clock-elapsed\""
      else
        [[ "$(application_of_last main)" == "ALSA plug-in [minutka]" ]] ||
          fail "the stroke comes from '$(application_of_last main)', not through ALSA"
      fi
    done
    if [[ "$mode" == pulse ]]; then
      known=$(count came main)
      complete
      wait_stroke main 10 "$known" || fail "the last completion did not ring"
      # Stamped once the X server has sent the window its close (the tool waits for that),
      # so that a busy machine's slow start of the tool counts for nothing.
      "${app_env[@]}" "$close_window" "$window"
      closing=$(now_ms)
      exit_within "$closing" 1000
      wait_silent main || fail "the ring outlived the process"
      report+=("closed while ringing: the process ended $closed_in ms after the close, the sound $((gone - closing)) ms after it")
    fi
    ;;
  terminated)
    known=$(count came main)
    complete
    wait_stroke main 10 "$known" || fail "the completion did not ring"
    terminating=$(now_ms)
    kill -TERM "$app_pid"
    exit_within "$terminating" 1000
    status=0
    wait "$app_pid" || status=$?
    ((status == 0)) || fail "the program ended with status $status after SIGTERM"
    wait_silent main || fail "the ring outlived the process"
    report+=("terminated while ringing: the process ended $closed_in ms after SIGTERM, the sound $((gone - terminating)) ms after it")
    ;;
  none)
    for completion in 1 2; do
      complete
      # Whatever the drivers print, they print as the sound starts, at the completion.
      if poll 2 test -s "$work/app.log"; then fail "the program printed at completion $completion"; fi
      press
    done
    report+=("two completions, silent, nothing printed")
    ;;
  logged)
    complete
    said() { [[ -s "$work/app.log" ]]; }
    poll 3 said || fail "the silent first stroke logged nothing"
    # Two strokes more, 3 s apart, then a second ring's first two.
    two_strokes_on() { (($(now_ms) >= completed + 6500)); }
    poll 10 two_strokes_on
    first=$(cat "$work/app.log")
    press
    complete
    poll 10 two_strokes_on
    logged=$(cat "$work/app.log")
    [[ "$logged" == "$first" ]] || fail "the later strokes logged again: $logged"
    [[ -z "$(sort <<<"$logged" | uniq -d)" ]] || fail "a line logged twice: $logged"
    report+=("two rings of three strokes, silent, $(wc -l <<<"$logged") lines logged at the first stroke and none after: ${logged//$'\n'/ | }")
    ;;
  unattended)
    # Each stroke is judged by its offset from the completion, not from the stroke before:
    # the ring's beat is anchored to the completion, so one late stroke leaves the next on
    # time. Stroke k is due at k × 3 s and may come up to `early` before it (the program
    # starts the ring a moment before the X server has drawn the message) or `late` after
    # (a busy machine). A beat of 2 s brings the second stroke 1 s early; one of 4 s brings
    # the third 2 s late; a ring that never starts or stops early leaves strokes missing,
    # and one that runs on sounds past the minute.
    period=3000 early=300 late=1500 strokes=20 minute=60000
    complete
    past_the_minute() { (($(now_ms) > completed + minute + 10000)); }
    poll 80 past_the_minute || true
    lines=()
    declare -A stroke_at
    while read -r t; do
      at_ms=$((t - completed))
      ((at_ms >= -early)) || fail "a stroke came $((-at_ms)) ms before the completion"
      k=$(((at_ms + early) / period))
      off=$((at_ms - k * period))
      lines+=("stroke $k at +$at_ms ms, $off ms from its time")
      ((k < strokes)) || fail "a stroke at +$at_ms ms, after the minute"
      [[ -z "${stroke_at[$k]:-}" ]] ||
        fail "two strokes for the one due at +$((k * period)) ms: +${stroke_at[$k]} and +$at_ms ms"
      ((off <= late)) || fail "stroke $k came at +$at_ms ms, $off ms after its time"
      stroke_at[$k]=$at_ms
    done < <(came main)
    missing=()
    for ((k = 0; k < strokes; k++)); do
      [[ -n "${stroke_at[$k]:-}" ]] || missing+=("+$((k * period))")
    done
    ((${#missing[@]} == 0)) || fail "no stroke at ${missing[*]} ms (of ${strokes})"
    wait_silent main 1 || fail "still sounding 70 s after the completion"
    last_end=$((gone - completed))
    ((last_end <= minute + late)) || fail "the last stroke ended at +$last_end ms"
    [[ "$(event_of_last main)" == '"alarm-clock-elapsed"' ]] || fail "the strokes have event.id $(event_of_last main)"
    report+=("${lines[@]}" "$strokes strokes, the last ended at +$last_end ms; none from then to +70 s")
    ;;
  frozen)
    # Frozen from before the program starts. ALSA's default device waits on the same
    # server (Debian's ALSA configuration asks it whether it runs), so nothing can sound.
    complete
    frozen_at=$completed
    # The window's thread is free: the message blinks, and a press is taken.
    poll 5 blinked_after "$completed_line" || fail "frozen server: the message does not blink"
    # Thawed only after the ring's second and third strokes were due (+3 s, +6 s). A timer
    # that gave up on the server after the first stroke has only that stroke's two calls
    # still waiting in the sound library, which finish as the server thaws: one sink input
    # from the pulse driver's, one or two from ALSA's (its plug-in may open a short stream
    # first). One that went on trying would have more for each later stroke. Counted, not
    # timed, so a loaded machine's late give-up changes nothing.
    after_third_stroke() { (($(now_ms) >= frozen_at + 6500)); }
    poll 10 after_third_stroke || true
    known=$(count came main)
    thaw main
    settled() { (($(now_ms) >= frozen_at + 8500)); }
    poll 5 settled || true
    late=()
    while read -r t; do
      late+=("+$((t - frozen_at)) ms")
    done < <(came main | tail -n +"$((known + 1))")
    ((${#late[@]} <= 3)) || fail "frozen server: ${#late[@]} late sink inputs (${late[*]}): the timer went on trying it"
    press
    wait_silent main 10 || fail "frozen server: the late sound did not end"
    report+=("frozen server: the window blinked on; after the thaw at +6.5 s, ${#late[@]} late sink input(s) (${late[*]:-none}) from the first stroke's calls, none from the strokes after it")
    # The next completion tries the server again.
    ring_and_press main 1000 "thawed server, the next completion"
    # Frozen while the program holds its connection: nothing sounds, nothing waits, and
    # closing the window with sound threads stuck on the server ends the process at once.
    freeze main
    complete
    poll 5 blinked_after "$completed_line" || fail "frozen while connected: the message does not blink"
    "${app_env[@]}" "$close_window" "$window"
    closing=$(now_ms)  # the close sent, as above
    exit_within "$closing" 1000
    report+=("frozen while connected, closed while ringing: the process ended $closed_in ms after the close")
    thaw main
    ;;
esac

[[ "$mode" == pulse || "$mode" == frozen || "$mode" == terminated ]] || kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
[[ "$mode" == logged || ! -s "$work/app.log" ]] || fail "the program printed: $(head -c 2000 "$work/app.log")"
for line in "${report[@]}"; do echo "sound ($mode): $line"; done
