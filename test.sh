#!/bin/sh
# Sets up the machine, builds Tevorin with its tests and runs every test.
# The tests use Qt's offscreen platform, so no display is needed.
set -eu
root=$(cd "$(dirname "$0")" && pwd)
build=${TEVORIN_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$build"
exec ctest --output-on-failure --parallel "$(nproc)"
