#!/bin/sh
# Sets up the machine, builds Tevorin and starts it. Needs a display.
set -eu
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" run
"$root/scripts/build.sh" --target tevorin
exec "${TEVORIN_BUILD_DIR:-$root/build}/app/tevorin"
