#!/bin/sh
# Runs bench_startup on a virtual X server with the openbox window manager.
# Usage: bench/startup.sh [BUILD_DIR] [--runs N] [--no-lookup] [PROGRAM BASELINE]
# (default build/, 9 runs, the viewer against the empty window)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
case "${1:-}" in
--*|"") ;;
*) build=$(cd "$1" && pwd); shift ;;
esac
# A freshly linked executable's pages stay dirty until they are written back,
# and would count as the process's private dirty memory.
sync
# The programs start with a home of their own.
. "$root/scripts/scratchhome.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
scratch_home "$scratch"
# Without programs of the caller's: the viewer against the empty window.
programs=0
option=
for arg; do
    case "$option:$arg" in
    --runs:*|*:-*) ;;
    *) programs=$((programs + 1)) ;;
    esac
    option=$arg
done
[ "$programs" -gt 0 ] || set -- "$@" "$build/app/tevorin" "$build/bench/bench_emptywindow"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    status=0
    "$@" || status=$?
    kill "$wm"
    exit "$status"' sh "$build/bench/bench_startup" "$@"
