#!/usr/bin/env bash
# Runs one test program the way ctest does: wine-suite.sh NAME PROGRAM [ARGS...]
# Each program gets an X server and a Wine prefix (a copy of the prepared one) of its own,
# so no program can cover, activate or focus another's windows or share its registry.
# Expects ROOT and BUILD; the prepared prefix is $BUILD/wineprefix.
set -euo pipefail
name="$1"; shift
program="$1"; shift
. "$ROOT/scripts/wine-env.sh"

x_start
wine_suite_prefix "$name"
cleanup() { wine_stop; wineserver -w </dev/null >/dev/null 2>&1 || true; x_stop; }
trap cleanup EXIT
wine_start_server
wine_start_resident

status=0
wine "$program" "$@" || status=$?
exit $status
