#!/usr/bin/env bash
# Makes the Debian package from this build tree, unpacks it into a scratch root and checks
# what a user would get from installing it: the files a desktop looks for, the dependencies
# that make the window work on a bare machine, and a window that opens.
# Usage: deb_test.sh CPACK BUILD_DIR APP_ID VERSION
set -euo pipefail

cpack="$1"
build_dir="$2"
app_id="$3"
version="$4"
title="minutka pro vaření vajíček i jiných pokrmů"

source "$(dirname "$0")/../lib/xvfb.sh"
source "$(dirname "$0")/make_deb.sh"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/minutka-deb.XXXXXX")"
app_pid=
cleanup() {
  trap - ERR
  set +e
  if [[ -n "$app_pid" ]]; then
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
  fi
  stop_xvfb
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

make_deb "$cpack" "$build_dir" "$scratch/out" || exit 1
deb="$DEB"

# Control fields.
[[ "$(dpkg-deb -f "$deb" Package)" == minutka ]] || fail "package name"
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "package version is not $version"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
declare -A depended
IFS=',' read -ra clauses <<<"$depends"
for clause in "${clauses[@]}"; do
  read -r name _ <<<"$clause"
  depended["$name"]=1
done
for needed in libqt6widgets6 libqt6gui6 fonts-liberation2 fonts-comic-neue; do
  [[ -n "${depended[$needed]:-}" ]] || fail "Depends lacks $needed"
done
# The sound on a PulseAudio or PipeWire desktop: the theme and libcanberra's pulse driver.
recommends=", $(dpkg-deb -f "$deb" Recommends),"
for wanted in sound-theme-freedesktop libcanberra-pulse; do
  [[ "$recommends" == *", $wanted,"* ]] || fail "Recommends lacks $wanted"
done

# Files where a desktop looks for them.
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
share="$root/usr/share"
desktop="$share/applications/$app_id.desktop"
metainfo="$share/metainfo/$app_id.metainfo.xml"
[[ -x "$root/usr/bin/minutka" ]] || fail "no executable usr/bin/minutka"
[[ -f "$desktop" ]] || fail "no menu entry $app_id.desktop"
[[ -f "$metainfo" ]] || fail "no metadata $app_id.metainfo.xml"
for size in 16 32 48 256; do
  icon="$share/icons/hicolor/${size}x$size/apps/$app_id.png"
  if [[ ! -f "$icon" ]]; then
    fail "no ${size}x$size icon"
  elif [[ "$(file -b "$icon")" != "PNG image data, $size x $size,"* ]]; then
    fail "${size}x$size icon is $(file -b "$icon")"
  fi
done

# The manual page where man looks for it, and a changelog whose newest entry is this
# release.
[[ -f "$share/man/man1/minutka.1.gz" ]] || fail "no manual page man1/minutka.1.gz"
changelog="$share/doc/minutka/changelog.gz"
if [[ -f "$changelog" ]]; then
  gzip -dc "$changelog" >"$scratch/changelog"
  newest="$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)"
  [[ "$newest" == "$version" ]] || fail "newest changelog entry is '$newest', not $version"
else
  fail "no changelog doc/minutka/changelog.gz"
fi

# The entry must start the installed program and name the installed icon, and the metadata
# must know this release.
if [[ -f "$desktop" ]]; then
  grep -qx "Exec=minutka" "$desktop" || fail "menu entry does not run minutka"
  grep -qx "Icon=$app_id" "$desktop" || fail "menu entry does not name the icon $app_id"
fi
if [[ -f "$metainfo" ]]; then
  latest="$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2 || true)"
  [[ "$latest" == "$version" ]] || fail "newest release in the metadata is '$latest', not $version"
  appstreamcli validate-tree --no-net "$root" >"$scratch/tree.log" 2>&1 ||
    { cat "$scratch/tree.log" >&2; fail "installed metadata does not validate"; }
fi

# The installed binary, on the system's libraries alone, opens its window.
if [[ -x "$root/usr/bin/minutka" ]]; then
  start_xvfb "$scratch/xvfb.log"
  mkdir -p "$scratch/home"
  # No session bus, neither the caller's nor one launched for the display: no service the
  # machine has installed answers it.
  env -u WAYLAND_DISPLAY -u LD_LIBRARY_PATH HOME="$scratch/home" DISPLAY="$XVFB_DISPLAY" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-session-bus" \
    QT_QPA_PLATFORM=xcb "$root/usr/bin/minutka" >"$scratch/app.log" 2>&1 &
  app_pid=$!
  window=
  for ((waited = 0; waited < 100; waited++)); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      cat "$scratch/app.log" >&2
      break
    fi
    window="$(DISPLAY="$XVFB_DISPLAY" xdotool search --onlyvisible --name "^$title\$" 2>/dev/null |
      head -n1 || true)"
    [[ -n "$window" ]] && break
    sleep 0.1
  done
  if [[ -z "$window" ]]; then
    cat "$scratch/xvfb.log" >&2
    fail "the installed program showed no window titled '$title' on $XVFB_DISPLAY (its server $(kill -0 "$XVFB_PID" 2>/dev/null && echo runs || echo ended))"
  elif [[ -f "$desktop" ]]; then
    # Docks tie the window to its menu entry, and so to its icon, by this class.
    class="$(DISPLAY="$XVFB_DISPLAY" xprop -id "$window" WM_CLASS |
      sed -n 's/.*", "\(.*\)"$/\1/p' || true)"
    grep -qx "StartupWMClass=$class" "$desktop" ||
      fail "menu entry lacks StartupWMClass=$class, the class of the window"
  fi
fi

((failures == 0)) || exit 1
echo "package ${deb##*/} is complete and starts"
