#!/bin/sh
# Builds the Debian package in the build folder of ./run.sh and ./test.sh,
# build/ (or $TEVORIN_BUILD_DIR): installs what the package takes to make
# (scripts/setup.sh deb: what ./run.sh installs, and dpkg-dev and file, with
# which CPack finds the libraries the package depends on), builds everything
# the package holds, the tools and the manual pages with the program, and runs
# CPack, which writes build/tevorin_VERSION_amd64.deb. Install it with
#     apt install ./build/tevorin_VERSION_amd64.deb
# (apt brings the Khmer fonts it recommends for the title bars; dpkg -i does
# not). scripts/package.sh builds the package as a packager does and checks it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TEVORIN_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" deb
rm -f "$build"/tevorin_*.deb
# CMake's package target: the whole build, then CPack.
"$root/scripts/build.sh" --target package
ls "$build"/tevorin_*.deb
