#!/usr/bin/env bash
# memory_test.sh MINUTKA LIB: the program's memory whatever desktop it starts on. Three
# copies run at the same moment, with XDG_CURRENT_DESKTOP unset, GNOME and XFCE, first on
# Xvfb, then natively on a headless weston (LIB: tools/headless-wayland.sh). DESKTOPS
# (none first) and COMPOSITORS (weston, mutter) name others, for the figures of a table.
# Once each window is painted, none may have GTK, Qt's GTK theme, a GL driver, Mesa or
# LLVM mapped, and the resident memory (VmRSS) of the GNOME and Xfce copies must be within
# 1.1 times that of the copy on no desktop. A fourth copy on GNOME with
# QT_QPA_PLATFORMTHEME=gtk3 must get the GTK theme it asked for, which also shows that the
# maps are read right. Prints each copy's VmRSS and Pss.
#
# VmRSS, not Pss: Pss splits each shared page among the processes that map it, the other
# copies and whatever other Qt programs the machine runs meanwhile, so it moves with the
# machine's load; VmRSS counts what the process itself has resident, and a library that
# only one desktop's copy maps counts whole in it.
set -euo pipefail

app=$1
source "$2"
here=$(dirname "$0")
source "$here/../../lib/poll.sh"
source "$here/../../lib/xvfb.sh"
source "$here/../../lib/private_bus.sh"
work=$(mktemp -d)
pids=()
displays=()  # the Xvfb servers, one for each copy on X11

cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for XVFB_PID in "${displays[@]}"; do stop_xvfb; done
  stop_private_bus
  stop_compositor
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "memory_test: $*" >&2
  exit 1
}

read -r -a desktops <<<"${DESKTOPS:-none GNOME XFCE}"
[[ ${desktops[0]} == none ]] || fail "DESKTOPS must start with none, the figure to compare with"
names=("${desktops[@]//-/_}")  # X-Cinnamon: a shell name of each copy
# What only a toolkit's theme brings in: GTK and its GL, Mesa's drivers, LLVM; Qt's GL
# integrations. Qt links the GL dispatch libraries (libGLX, libEGL, libOpenGL) itself.
toolkit='libgtk-|libgdk-|libqgtk3|libepoxy|libGLX_|libEGL_|_dri\.so|libgallium|libglapi|libLLVM|libwayland-egl|xcbglintegrations|wayland-graphics-integration'

start_private_bus "$work" || fail "$private_bus_error"

# start_copy NAME DESKTOP [VAR=VALUE...]: the program in the window system of platform_unset
# and platform_env.
start_copy() {
  local name=$1 desktop=$2
  shift 2
  local desktop_env=()
  [[ $desktop == none ]] || desktop_env=(XDG_CURRENT_DESKTOP="$desktop")
  env -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE -u DESKTOP_SESSION -u GTK_MODULES \
    -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID -u XDG_CURRENT_DESKTOP "${platform_unset[@]}" \
    "${platform_env[@]}" "${desktop_env[@]}" HOME="$work" XDG_RUNTIME_DIR="$work" "$@" "$app" \
    >"$work/$name.log" 2>&1 &
  pids+=($!)
  eval "pid_$name=$!"
}

pid_of() { eval "echo \$pid_$1"; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
pss_kb() { awk '/^Pss:/ { print $2 }' "/proc/$1/smaps_rollup"; }
mapped_toolkit() { awk '{ print $6 }' "/proc/$1/maps" | grep -E "$toolkit" | sort -u | xargs -rn1 basename; }
alive() {
  local name
  for name in "$@"; do
    kill -0 "$(pid_of "$name")" 2>/dev/null || fail "$name ended: $(cat "$work/$name.log")"
  done
}

# measure WHERE NAME...: the bound and the maps, once all are painted.
measure() {
  local where=$1 name pid rss base
  shift
  base=$(rss_kb "$(pid_of none)")
  for name in "$@"; do
    pid=$(pid_of "$name")
    rss=$(rss_kb "$pid")
    printf '%-8s %-16s VmRSS %6d kB  Pss %6d kB  %s\n' "$where" "$name" "$rss" "$(pss_kb "$pid")" \
      "$(mapped_toolkit "$pid" | tr '\n' ' ')"
    [[ $name == gtk_asked ]] && continue
    [[ -z "$(mapped_toolkit "$pid")" ]] || fail "$where, $name: mapped $(mapped_toolkit "$pid" | tr '\n' ' ')"
    awk -v r="$rss" -v b="$base" 'BEGIN { exit !(r <= 1.1 * b) }' ||
      fail "$where, $name: VmRSS $rss kB against $base kB with no desktop"
  done
}

# -- X11 -----------------------------------------------------------------------------
# Each copy on a display of its own: on a shared one without a window manager the windows
# would cover each other, and a covered window cannot be read back.
x11_copy() {  # NAME DESKTOP [VAR=VALUE...]
  start_xvfb "$work/xvfb-$1.log" || fail "Xvfb did not start"
  displays+=("$XVFB_PID")
  eval "display_$1=$XVFB_DISPLAY"
  platform_unset=(-u WAYLAND_DISPLAY)
  platform_env=(QT_QPA_PLATFORM=xcb DISPLAY="$XVFB_DISPLAY")
  start_copy "$@"
}
for desktop in "${desktops[@]}"; do x11_copy "${desktop//-/_}" "$desktop"; done
x11_copy gtk_asked GNOME QT_QPA_PLATFORMTHEME=gtk3

# Painted: the first egg's navy shows in the window.
painted_x11() {
  local name=$1 window display
  alive "$name"
  display=$(eval "echo \$display_$name")
  window=$(DISPLAY=$display xdotool search --all --onlyvisible --pid "$(pid_of "$name")" \
    --name '^minutka pro' 2>/dev/null) || return 1
  [[ $(DISPLAY=$display import -window "$window" -depth 8 -format '%[hex:p{40,220}]' info:- \
    2>/dev/null) == 000080* ]]
}
for name in "${names[@]}" gtk_asked; do
  poll 30 painted_x11 "$name" || fail "the window of $name was never painted on X11"
done
measure x11 "${names[@]}" gtk_asked
mapped_toolkit "$(pid_of gtk_asked)" | grep -q libqgtk3 ||
  fail "QT_QPA_PLATFORMTHEME=gtk3 did not load Qt's GTK theme (package qt6-gtk-platformtheme?)"
for name in "${names[@]}" gtk_asked; do kill "$(pid_of "$name")"; done
for XVFB_PID in "${displays[@]}"; do stop_xvfb; done
displays=()

# -- Wayland -------------------------------------------------------------------------
for compositor in ${COMPOSITORS:-weston}; do
  if ! "start_$compositor" "$work"; then
    echo "memory_test: no figures on $compositor: $compositor_error"
    continue
  fi
  # Each copy logs its requests, so that the first frame it hands the compositor is seen.
  platform_unset=(-u DISPLAY -u QT_QPA_PLATFORM)
  platform_env=(WAYLAND_DISPLAY="$compositor_socket" WAYLAND_DEBUG=client)
  for desktop in "${desktops[@]}"; do start_copy "${desktop//-/_}" "$desktop"; done
  painted_wayland() {
    alive "$1"
    grep -qE 'wl_surface@[0-9]+\.attach\(wl_buffer@' "$work/$1.log"
  }
  for name in "${names[@]}"; do
    poll 30 painted_wayland "$name" || fail "the window of $name was never painted on $compositor"
  done
  measure "$compositor" "${names[@]}"
  for name in "${names[@]}"; do kill "$(pid_of "$name")"; done
  stop_compositor
done
