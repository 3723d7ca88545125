#!/usr/bin/env bash
# Builds libjpeg-turbo (once per build folder), then configures and builds the Windows
# executables with mingw-w64.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"
BUILD="$BUILD" bash "$ROOT/scripts/build-libjpeg-turbo.sh"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DVELA_LIBJPEG_PREFIX="$BUILD/libjpeg-turbo/install" >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
