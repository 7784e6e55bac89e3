#!/bin/sh
# Configures and builds Tevorin into build/ (or $TEVORIN_BUILD_DIR).
# Further arguments go to the build step, for example "--target tevorin".
# The build exports compile_commands.json for clangd and clang-tidy. With
# TEVORIN_WERROR=ON in the environment (as CI sets it) warnings are errors.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TEVORIN_BUILD_DIR:-$root/build}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
fi
if [ -n "${TEVORIN_WERROR:-}" ]; then
    cmake -S "$root" -B "$build" -DTEVORIN_WERROR="$TEVORIN_WERROR" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" "$@"
