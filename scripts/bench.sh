#!/usr/bin/env bash
# Playback benchmark: builds vela_bench, writes its image sequences (once), times native djpeg
# on them, then runs the benchmark under Wine in Xvfb and prints its table.
# Extra arguments go to vela_bench (--repeat N, --frames N, --only pdw). Not part of ctest.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"
DATA="${BENCH_DATA:-$BUILD/bench-data}"

if [ "${1:-}" != "--in-xvfb" ]; then
  bash "$ROOT/scripts/install-deps.sh"
  if ! command -v djpeg >/dev/null; then
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends libjpeg-turbo-progs \
      </dev/null >/dev/null
  fi
  bash "$ROOT/scripts/build.sh" >/dev/null
  /usr/bin/python3 "$ROOT/bench/make_sequences.py" "$DATA" 1080p 1920 1080 300
  /usr/bin/python3 "$ROOT/bench/make_sequences.py" "$DATA" 4K 3840 2160 150
  # 100,000 empty files with .jpg names, in reverse order of their names.
  if [ ! -f "$DATA/folder100k/.done" ]; then
    mkdir -p "$DATA/folder100k"
    /usr/bin/python3 -c 'import os,sys
d=sys.argv[1]
for i in range(99999,-1,-1): open(os.path.join(d,"frame%06d.jpg"%i),"w").close()' "$DATA/folder100k"
    touch "$DATA/folder100k/.done"
  fi

  # Native libjpeg-turbo on the same files, one process per file, one or five at a time;
  # the median of three passes.
  djpeg_seconds() {
    local folder="$1" parallel="$2" runs=() start end
    for _ in 1 2 3; do
      start=$EPOCHREALTIME
      find "$folder" -name 'frame*.jpg' -print0 | sort -z |
        xargs -0 -n 1 -P "$parallel" djpeg -outfile /dev/null
      end=$EPOCHREALTIME
      runs+=("$(/usr/bin/python3 -c "print(f'{$end - $start:.3f}')")")
    done
    printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p
  }
  : >"$DATA/djpeg.txt"
  for sequence in 1080p 4K; do
    count=$(find "$DATA/$sequence" -name 'frame*.jpg' | wc -l)
    for parallel in 1 5; do
      echo "$sequence $parallel $(djpeg_seconds "$DATA/$sequence" "$parallel") $count" >>"$DATA/djpeg.txt"
    done
  done

  # xvfb-run is a dash script: re-run this script inside it.
  exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" --in-xvfb "$@"
fi
shift

export ROOT BUILD
. "$ROOT/scripts/wine-env.sh"
wine_prepare_prefix
wine_start_resident
trap wine_stop EXIT

wine "$BUILD/bench/vela_bench.exe" --data "$(winepath -w "$DATA")" --djpeg "$(winepath -w "$DATA/djpeg.txt")" \
  --folder "$(winepath -w "$DATA/folder100k")" "$@"
