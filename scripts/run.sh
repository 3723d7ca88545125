#!/usr/bin/env bash
# Installs what is missing, builds, and starts the player under Wine on this display.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"

bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/build.sh"

if [ -z "${DISPLAY:-}" ]; then
  echo "No display: set DISPLAY to an X server (a desktop session), or start a virtual one, e.g.:" >&2
  echo "  xvfb-run -a -s '-screen 0 1600x1000x24' bash scripts/run.sh" >&2
  exit 2
fi

# The player gets a Wine prefix of its own, apart from the tests' (whose windows are unmanaged).
export WINEPREFIX="${WINEPREFIX:-$BUILD/wineprefix-run}"
export ROOT BUILD
. "$ROOT/scripts/wine-env.sh"
wine_make_prefix run
wine_start_server
trap wine_stop EXIT
cd "$BUILD"
wine "$BUILD/VelaPlayer.exe" "$@"
