#!/usr/bin/env bash
# Builds and runs the screenshot showcases (vela_showcase, not part of ctest) under Wine, on an
# X server and in a Wine prefix of their own (build/wineprefix-showcase), one process per
# showcase. Arguments go to vela_showcase, e.g. --gtest_filter=BarsShowcase.*
#   VELA_SHOWCASE_MS     how long each window stays up
#   VELA_SHOWCASE_THEME  the look (see each showcase)
#   DISPLAY_SHOWCASE=:N  shows them on that X display instead of a virtual one
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"
export ROOT BUILD

bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/build.sh"

. "$ROOT/scripts/wine-env.sh"
cleanup() { wine_stop; wineserver -w </dev/null >/dev/null 2>&1 || true; x_stop; }
trap cleanup EXIT
if [ -n "${DISPLAY_SHOWCASE:-}" ]; then
  export DISPLAY="$DISPLAY_SHOWCASE"
else
  x_start
fi
wine_make_prefix
wine_suite_prefix showcase
wine_start_server
wine_start_resident

program="$BUILD/tests/vela_showcase.exe"
filter="*"
for arg in "$@"; do
  case "$arg" in --gtest_filter=*) filter="${arg#--gtest_filter=}" ;; esac
done
# The showcases' names, "Suite.Name", as GoogleTest lists them.
names="$(wine "$program" --gtest_list_tests "--gtest_filter=$filter" | tr -d '\r' |
  awk '/^[^ ]/ { suite = $1 } /^  [^ ]/ { print suite $1 }')"
status=0
for name in $names; do
  echo "showcase: $name"
  wine "$program" "$@" "--gtest_filter=$name" || status=$?
done
exit $status
