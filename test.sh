#!/bin/sh
# Sets up the machine, builds Tevorin with its tests and runs every test.
# The tests use Qt's offscreen platform, so no display is needed.
set -eu
root=$(cd "$(dirname "$0")" && pwd)
build=${TEVORIN_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" test
"$root/scripts/build.sh"
# The tests start the program's windows: with a home of their own.
. "$root/scripts/scratchhome.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
scratch_home "$scratch"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)"
