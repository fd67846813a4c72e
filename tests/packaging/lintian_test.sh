#!/usr/bin/env bash
# Makes the Debian package from this build tree and has lintian judge it as Debian judges
# its own: every tag down to the pedantic and experimental ones is a fault, unless the
# package overrides it (shown as O:, with the reason).
# Usage: lintian_test.sh CPACK BUILD_DIR optimised|unoptimised
# Exit status 77 (skipped) for an unoptimised build: glibc's fortified calls need the
# optimiser, so such a package is not the one that ships and lintian would rightly miss them.
set -euo pipefail

if [[ "${3:-}" != optimised ]]; then
  echo "SKIP: an unoptimised build; lintian checks the package as shipped, built with -O"
  exit 77
fi

source "$(dirname "$0")/make_deb.sh"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/minutka-lintian.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

make_deb "$1" "$2" "$scratch/out" || exit 1
# Lintian says it would rather not run as root, which changes nothing in what it finds.
lintian --pedantic --display-info --display-experimental --show-overrides \
  --fail-on error,warning,info,pedantic,experimental "$DEB" 2> >(grep -v 'running with root privileges' >&2) ||
  { echo "FAIL: lintian finds faults in ${DEB##*/}" >&2; exit 1; }
echo "lintian finds nothing in ${DEB##*/}"
