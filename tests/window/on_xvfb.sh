#!/usr/bin/env bash
# on_xvfb.sh PROGRAM [ARGS...]: runs PROGRAM on the xcb platform on an Xvfb display of its
# own, with no window manager, and returns its status.
set -euo pipefail
source "$(dirname "$0")/../lib/xvfb.sh"
log=$(mktemp)
trap 'stop_xvfb; rm -f "$log"' EXIT
start_xvfb "$log" || { cat "$log" >&2; exit 1; }
status=0
env -u WAYLAND_DISPLAY DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
