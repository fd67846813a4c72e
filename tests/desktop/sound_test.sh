#!/usr/bin/env bash
# sound_test.sh MINUTKA [pulse|alsa|none]: the real program on its own Xvfb display beside a
# private PulseAudio server whose only sink is a null sink, through two completions of the
# first egg button (3 s each).
#   pulse  the program finds the server as a desktop session does ($XDG_RUNTIME_DIR): each
#          completion must add exactly one sink input, with event.id "complete", and the
#          sink's monitor must record sound.
#   alsa   libcanberra's pulse driver finds no server (PULSE_SERVER points nowhere), but
#          ALSA's default device is the server's, through the ALSA pulse plug-in: each
#          completion must still reach the sink once, now through ALSA.
#   none   no server is reachable and ALSA's default device names a card that is not there:
#          the completions must be silent and the program must print nothing.
# It prints each completion's sink inputs and the recording's peak; SOUND_TEST_KEEP=1 keeps
# the scratch directory (logs, recordings) for a look afterwards.
set -euo pipefail

app=$1
mode=${2:-pulse}
here=$(dirname "$0")
source "$here/../packaging/xvfb.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/minutka-sound.XXXXXX")
pids=()
recorder=
cleanup() {
  trap - ERR
  set +e
  local pid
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

source "$(dirname "$0")/../lib/poll.sh"

# Nothing here may reach the machine's own sound server or session bus, nor start one.
unset PULSE_SERVER PULSE_SINK PULSE_COOKIE DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
mkdir -m 700 "$work/server" "$work/server-home"
sink=minutka_test
socket="$work/server/pulse/native"

# -n: none of the system's start-up script, so the null sink is the only device; the
# warning about running as root is expected where the tests run as root. No shared memory
# with the clients: with it, PulseAudio 16 now and then mistakes the blocks of the ALSA
# plug-in's short-lived streams while it feeds the recording of the monitor, and aborts
# ("Cannot send block reference with non-registered memfd ID", then a failed assertion in
# memblock.c). The samples then travel over the socket, the same samples.
HOME="$work/server-home" XDG_RUNTIME_DIR="$work/server" pulseaudio -n --daemonize=no \
  --use-pid-file=no --exit-idle-time=-1 --realtime=no --high-priority=no --disable-shm=yes \
  --log-target=stderr --log-level=notice \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$socket" \
  --load="module-null-sink sink_name=$sink" >"$work/pulseaudio.log" 2>&1 &
pids+=($!)
export PULSE_SERVER="unix:$socket"  # for pactl and parecord; the program gets its own
poll 15 pactl info >/dev/null 2>&1 || fail "the sound server did not start"

# Every sink input that appears, from before the first click.
pactl subscribe >"$work/events.log" 2>&1 &
pids+=($!)
# The subscription is live once it reports another client connecting.
subscribed() {
  pactl list short sinks >/dev/null
  grep -q "'new' on client" "$work/events.log"
}
poll 10 subscribed || fail "pactl subscribe reported nothing"

start_xvfb || fail "no X server"
app_env=(env -u PULSE_SERVER DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb
  HOME="$work/app-home" XDG_RUNTIME_DIR="$work/app-run")
mkdir -m 700 "$work/app-home" "$work/app-run"
case "$mode" in
  pulse)
    mkdir -m 700 "$work/app-run/pulse"
    ln -s "$socket" "$work/app-run/pulse/native"
    ;;
  alsa)
    app_env+=(PULSE_SERVER="unix:$work/nowhere")
    printf 'pcm.!default { type pulse server "unix:%s" }\nctl.!default { type pulse server "unix:%s" }\n' \
      "$socket" "$socket" >"$work/app-home/.asoundrc"
    ;;
  none)
    app_env+=(PULSE_SERVER="unix:$work/nowhere")
    printf 'defaults.pcm.card 99\ndefaults.ctl.card 99\n' >"$work/app-home/.asoundrc"
    ;;
  *) fail "unknown mode" ;;
esac

"${app_env[@]}" "$app" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
find_window() { DISPLAY="$XVFB_DISPLAY" xdotool search --name '^minutka pro' >"$work/window" 2>/dev/null; }
poll 15 find_window || fail "no window appeared"
window=$(head -n1 "$work/window")

# Pixels of the message's green (0, 192, 0) or dark red (192, 0, 0) where lbhotovo stands.
message_shows() {
  local pixels
  pixels=$(DISPLAY="$XVFB_DISPLAY" xwd -silent -id "$window" |
    convert xwd:- -crop 300x40+240+72 txt:- | grep -ciE '#00C000|#C00000' || true)
  ((pixels > 50))
}
message_hidden() { ! message_shows; }

new_inputs() { grep -c "'new' on sink-input" "$work/events.log" || true; }
removed_inputs() { grep -c "'remove' on sink-input" "$work/events.log" || true; }

# Remembers the properties of every sink input while it plays: the sound lasts a second.
watch_inputs() {
  while :; do
    pactl list sink-inputs 2>/dev/null |
      awk '/^Sink Input #/ { input = substr($3, 2) } /^\t\t/ { print input " " $0 }' >>"$work/inputs.txt"
    sleep 0.1
  done
}
watch_inputs &
pids+=($!)

# The peak of a raw recording (signed 16-bit little-endian stereo at 44.1 kHz) in
# full-scale units 0 to 1, and how long it is above 1 % of full scale, in seconds.
measure() {
  /usr/bin/python3 -c '
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
loud = [i for i, s in enumerate(samples) if abs(s) > 327]
span = (loud[-1] - loud[0]) / 2 / 44100 if loud else 0
print("%.4f %.2f" % (max(map(abs, samples), default=0) / 32768, span))' "$1"
}

report=()
for completion in 1 2; do
  recording="$work/monitor-$completion.raw"
  parecord -d "$sink.monitor" --raw --format=s16le --rate=44100 --channels=2 \
    --latency-msec=50 "$recording" 2>"$work/parecord.log" &
  recorder=$!
  poll 10 test -s "$recording" || fail "the monitor recorded nothing at all"
  before_new=$(new_inputs)
  before_removed=$(removed_inputs)

  DISPLAY="$XVFB_DISPLAY" xdotool mousemove --window "$window" 80 284 click 1
  poll 5 message_hidden || fail "the countdown did not start ($completion)"
  poll 10 message_shows || fail "no completion $completion within 10 s of the click"

  if [[ "$mode" == none ]]; then
    # Whatever the drivers print, they print as the sound starts, at the completion.
    if poll 2 test -s "$work/app.log"; then fail "the program printed at completion $completion"; fi
  else
    started() { (($(new_inputs) > before_new)); }
    # ALSA's pulse plug-in sets up one stream and at once another to play on, so the sound
    # has ended once every new sink input is gone and no other follows at once.
    all_gone() { (($(removed_inputs) - before_removed >= $(new_inputs) - before_new)); }
    ended() { all_gone && sleep 0.3 && all_gone; }
    poll 10 started || fail "completion $completion added no sink input"
    poll 10 ended || fail "the sound of completion $completion did not end"
  fi
  # The sink plays what it holds after the stream is gone; half a second more of recording
  # takes it in.
  recorded=$(stat -c %s "$recording")
  grown() { (($(stat -c %s "$recording") > recorded + 88200)); }
  poll 10 grown || fail "the monitor stopped recording"
  kill -INT "$recorder"
  wait "$recorder" || true
  recorder=

  added=$(($(new_inputs) - before_new))
  read -r level span < <(measure "$recording")
  report+=("completion $completion: $added sink input(s), peak $level, ${span} s loud")
  case "$mode" in
    pulse | alsa)
      if [[ "$mode" == pulse ]]; then
        ((added == 1)) || fail "completion $completion added $added sink inputs, not one"
      fi
      index=$(grep "'new' on sink-input" "$work/events.log" | tail -n1 | grep -o '#[0-9]*' | tr -d '#')
      event_id=$(awk -v i="$index" '$1 == i && $2 == "event.id" { print $4; exit }' "$work/inputs.txt")
      application=$(awk -v i="$index" '$1 == i && $2 == "application.name" { print; exit }' \
        "$work/inputs.txt" | cut -d'"' -f2)
      report[-1]+=", event.id ${event_id:-none}, application \"$application\""
      if [[ "$mode" == pulse ]]; then
        [[ "$event_id" == '"complete"' ]] ||
          fail "sink input #$index has event.id ${event_id:-unset}, not \"complete\""
      else
        [[ "$application" == "ALSA plug-in [minutka]" ]] ||
          fail "sink input #$index comes from '$application', not through ALSA"
      fi
      /usr/bin/python3 -c 'import sys; sys.exit(float(sys.argv[1]) < 0.01)' "$level" ||
        fail "the monitor stayed silent through completion $completion (peak $level)"
      ;;
    none)
      ((added == 0)) || fail "completion $completion reached the sink though no server was reachable"
      ;;
  esac
done

kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
[[ ! -s "$work/app.log" ]] || fail "the program printed: $(head -c 2000 "$work/app.log")"
for line in "${report[@]}"; do echo "sound ($mode): $line"; done
