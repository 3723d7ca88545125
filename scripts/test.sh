#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine inside Xvfb.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"

if [ "${1:-}" != "--in-xvfb" ]; then
  bash "$ROOT/scripts/install-deps.sh"
  bash "$ROOT/scripts/build.sh"
  # xvfb-run is a dash script: re-run this script inside it.
  exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" --in-xvfb "$@"
fi
shift

export ROOT BUILD
. "$ROOT/scripts/wine-env.sh"
wine_prepare_prefix
wine_start_resident
trap wine_stop EXIT

cd "$BUILD"
ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@"
