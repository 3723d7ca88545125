#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine, each test program with an
# X server (Xvfb) and a Wine prefix of its own. Extra arguments go to ctest.
#   bash scripts/test.sh --repeat N [ctest args]   runs the whole suite N times in a row and
#                                                  prints the failures per test.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"
export ROOT BUILD

repeat=0
if [ "${1:-}" = "--repeat" ]; then
  repeat="${2:?--repeat needs a count}"
  shift 2
fi

bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/build.sh"

# The prefix every test program's own prefix is copied from, prepared once per build folder.
(
  . "$ROOT/scripts/wine-env.sh"
  x_start
  trap x_stop EXIT
  wine_make_prefix
)

cd "$BUILD"
if [ "$repeat" -eq 0 ]; then
  exec ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@"
fi

logs="$BUILD/test-repeat"
rm -rf "$logs" && mkdir -p "$logs"
failed_runs=0
for run in $(seq 1 "$repeat"); do
  start=$SECONDS
  if ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@" >"$logs/run-$run.log" 2>&1; then
    echo "run $run/$repeat: passed ($((SECONDS - start)) s)"
  else
    failed_runs=$((failed_runs + 1))
    # The failing tests (GoogleTest's names, or the program when it crashed, hung or timed out).
    {
      grep -oE '^\[  FAILED  \] [A-Za-z_][^ ]*\.[^ ]+' "$logs/run-$run.log" | sed -e 's/^\[  FAILED  \] //' -e 's/,$//' || true
      grep -oE '^HANG: [^ ]+' "$logs/run-$run.log" | sed 's/^HANG: /hang: /' || true
      grep -oE '^CRASH: .* in [^ ]+' "$logs/run-$run.log" | sed 's/.* in /crash: /' || true
      grep -oE 'Test +#[0-9]+: [a-z_]+ \.+\*+(Failed|Timeout|Exception)' "$logs/run-$run.log" |
        sed -E 's/Test +#[0-9]+: ([a-z_]+) \.+\*+(.*)/\1 (\2)/' || true
    } | sort -u >"$logs/run-$run.failed"
    echo "run $run/$repeat: FAILED ($((SECONDS - start)) s): $(paste -sd' ' "$logs/run-$run.failed")"
  fi
done

echo
echo "$((repeat - failed_runs)) of $repeat runs passed; logs in $logs"
if [ "$failed_runs" -gt 0 ]; then
  echo "failures per test (runs):"
  cat "$logs"/run-*.failed | sort | uniq -c | sort -rn
  exit 1
fi
