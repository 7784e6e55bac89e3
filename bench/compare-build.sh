#!/bin/sh
# Times this tree's concordance builder against an earlier commit's on the
# made-up full-size Bible, in one run: builds the commit's concordance-build
# in a temporary git worktree (with the face this build fetched, so nothing
# is downloaded), then runs bench_buildcompare pinned to two cores, nine runs
# of each taking turns, and prints both medians and their ratio.
# Usage: bench/compare-build.sh [BUILD_DIR] [--runs N] COMMIT [INPUT...]
# (default build/; without INPUT, the made-up Bible of BUILD_DIR/bench)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
case "${1:-}" in
--*|"") ;;
*) [ -d "$1" ] && { build=$(cd "$1" && pwd); shift; } ;;
esac
runs=9
if [ "${1:-}" = --runs ]; then
    runs=$2
    shift 2
fi
if [ $# -lt 1 ]; then
    echo "usage: bench/compare-build.sh [BUILD_DIR] [--runs N] COMMIT [INPUT...]" >&2
    exit 2
fi
commit=$(git -C "$root" rev-parse --verify "$1^{commit}")
shift
[ $# -gt 0 ] || set -- "$build/bench/usfm-bible"

# A fresh clone's build folder is configured as scripts/build.sh does.
if [ -f "$build/CMakeCache.txt" ]; then
    cmake --build "$build" --target concordance-build bench_buildcompare bench_usfm_bible
else
    TEVORIN_BUILD_DIR=$build "$root/scripts/build.sh" --target concordance-build bench_buildcompare bench_usfm_bible
fi
scratch=$(mktemp -d)
trap 'git -C "$root" worktree remove --force "$scratch/tree" 2>/dev/null || true; rm -rf "$scratch"' EXIT
git -C "$root" worktree add --detach --quiet "$scratch/tree" "$commit"
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
cmake -S "$scratch/tree" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)" \
    -DBUILD_TESTING=OFF -DTEVORIN_BENCHMARKS=OFF -DHANUMAN_DIR="$(cached HANUMAN_DIR)" >/dev/null
cmake --build "$scratch/build" --target concordance-build >/dev/null
echo "baseline: concordance-build of $commit; builder: $build/tools/concordance/concordance-build"
taskset -c 0,1 "$build/bench/bench_buildcompare" --runs "$runs" \
    "$scratch/build/tools/concordance/concordance-build" "$build/tools/concordance/concordance-build" "$@"
