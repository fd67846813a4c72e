# shellcheck shell=bash
# Sourced by the package tests: makes the Debian package from a build tree, the way the
# README does, into a folder of the test's own.

# make_deb CPACK BUILD_DIR OUT_DIR: sets DEB to the one minutka_*.deb made in OUT_DIR, or
# says why not and returns 1.
make_deb() {
  local cpack="$1" build_dir="$2" out="$3"
  if ! "$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1; then
    cat "$out.log" >&2
    echo "FAIL: cpack could not make the package" >&2
    return 1
  fi
  local debs=("$out"/minutka_*.deb)
  if ((${#debs[@]} != 1)) || [[ ! -f "${debs[0]}" ]]; then
    echo "FAIL: expected one minutka_*.deb, got: ${debs[*]}" >&2
    return 1
  fi
  DEB="${debs[0]}"
}
