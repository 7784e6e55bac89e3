#!/bin/sh
# Configures and builds Tevorin into build/ (or $TEVORIN_BUILD_DIR).
# Further arguments go to the build step, for example "--target tevorin".
# The build exports compile_commands.json for clangd and clang-tidy. With
# TEVORIN_WERROR=ON in the environment (as CI sets it) warnings are errors
# (CMake's CMAKE_COMPILE_WARNING_AS_ERROR); without it they are not, whatever
# an earlier run left in the build folder.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TEVORIN_BUILD_DIR:-$root/build}
case "${TEVORIN_WERROR:-OFF}" in
ON | on | On | 1 | TRUE | true | YES | yes) werror=ON ;;
*) werror=OFF ;;
esac

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
        -DCMAKE_COMPILE_WARNING_AS_ERROR:BOOL="$werror"
elif ! grep -qx "CMAKE_COMPILE_WARNING_AS_ERROR:BOOL=$werror" "$build/CMakeCache.txt"; then
    cmake -S "$root" -B "$build" -DCMAKE_COMPILE_WARNING_AS_ERROR:BOOL="$werror" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" "$@"
