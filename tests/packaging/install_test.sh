#!/usr/bin/env bash
# Installs from this build tree under a scratch home's ~/.local with the README's lines,
# finds the program stripped, and the manual page as man does once ~/.local/bin is on PATH
# (and not before), then uninstalls with the README's lines too: nothing of the program may
# be left, neither a file nor a folder of its own, and a shared folder that holds another
# program's file must stay.
# Usage: install_test.sh CMAKE BUILD_DIR README
set -uo pipefail

cmake="$1"
build_dir="$2"
readme="$3"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/minutka-install.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
home="$scratch/home"
prefix="$home/.local"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Another program's menu entry, in a folder the install shares with it.
mkdir -p "$prefix/share/applications"
touch "$prefix/share/applications/other.desktop"

# The README's indented lines after the line that ends with `marker`, for this build tree,
# this home and this cmake.
readme_lines() {
  local lines
  lines="$(awk -v marker="$1" '
    !on && length($0) >= length(marker) && substr($0, length($0) - length(marker) + 1) == marker {
      on = 1; next }
    on && /^    / { print; seen = 1; next }
    seen { exit }' "$readme")"
  lines="${lines//build\/release/$build_dir}"
  lines="${lines//\~\/.local/$prefix}"
  printf '%s\n' "${lines//cmake --install/\"$cmake\" --install}"
}

install="$(readme_lines "For a home install:")"
[[ -n "$install" ]] || { fail "no home install lines in the README"; exit 1; }
bash -euc "$install" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "the README's install lines failed"; exit 1; }

# Installed stripped, as the package's program is.
program="$prefix/bin/minutka"
if [[ ! -x "$program" ]]; then
  fail "no program at $program"
elif readelf -S "$program" | grep -q '\.symtab'; then
  fail "the installed program keeps its symbol table: it is not stripped"
fi

page="$prefix/share/man/man1/minutka.1.gz"
[[ -f "$page" ]] || fail "no manual page at $page"
where() { env -u MANPATH HOME="$home" PATH="$1" man -w minutka 2>/dev/null; }
found="$(where "$prefix/bin:/usr/bin:/bin")"
[[ "$found" == "$page" ]] || fail "with ~/.local/bin on PATH, man finds '$found', not $page"
if [[ ! -e /usr/share/man/man1/minutka.1.gz && ! -e /usr/local/share/man/man1/minutka.1.gz ]]; then
  found="$(where "/usr/bin:/bin")"
  [[ -z "$found" ]] || fail "without ~/.local/bin on PATH, man still finds '$found'"
fi

uninstall="$(readme_lines "From a home install:")"
[[ -n "$uninstall" ]] || { fail "no uninstall lines in the README"; exit 1; }
echo "uninstall:"
echo "$uninstall"
bash -euc "$uninstall" || fail "the README's uninstall lines failed"

left="$(cd "$prefix" && find . -type f ! -path ./share/applications/other.desktop)"
[[ -z "$left" ]] || fail "files left after the uninstall: $left"
[[ -f "$prefix/share/applications/other.desktop" ]] || fail "another program's file is gone"
own="$(cd "$prefix" && find . -type d -name '*minutka*')"
[[ -z "$own" ]] || fail "the program's own folders left: $own"

((failures == 0)) || exit 1
echo "installed, found by man, uninstalled to nothing of its own"
