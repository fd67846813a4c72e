# Shared by scripts/run and scripts/test; sourced, not run.

MINUTKA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# ensure_packages LIST...: installs whatever the package lists in scripts/ name that is not
# installed yet, with sudo unless root. apt waits up to ten minutes for a lock held by
# another apt (unattended upgrades on a freshly booted machine) instead of failing at once.
ensure_packages() {
  local missing=()
  local list package
  for list in "$@"; do
    while read -r package; do
      [[ -z "$package" || "$package" == \#* ]] && continue
      if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
      fi
    done <"$MINUTKA_ROOT/scripts/$list"
  done
  ((${#missing[@]} == 0)) && return 0

  local as_root=()
  if [[ "$(id -u)" != 0 ]]; then
    command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; return 1; }
    as_root=(sudo)
  fi
  local apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive
    apt-get -q -o DPkg::Lock::Timeout=600 -o Acquire::Retries=3)
  echo "Installing: ${missing[*]}"
  "${apt[@]}" update
  "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
}

# How many compilers and tests run at once: every core, unless MINUTKA_JOBS says fewer
# (a machine shared with other builds).
MINUTKA_JOBS="${MINUTKA_JOBS:-$(nproc)}"

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
  local dir="$1"
  shift
  cmake -S "$MINUTKA_ROOT" -B "$dir" -G Ninja "$@" &&
    cmake --build "$dir" --parallel "$MINUTKA_JOBS"
}
