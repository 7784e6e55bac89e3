#!/bin/sh
# Configures and builds Tevorin into build/ (or $TEVORIN_BUILD_DIR).
# Further arguments go to the build step, for example "--target tevorin".
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TEVORIN_BUILD_DIR:-$root/build}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel "$(nproc)" "$@"
