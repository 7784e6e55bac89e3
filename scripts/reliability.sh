#!/bin/sh
# The reliability suite, which CI runs after ./test.sh:
#  1. every test built with AddressSanitizer and UndefinedBehaviorSanitizer
#     (build-asan/, or $TEVORIN_ASAN_BUILD_DIR), where any finding aborts;
#  2. each libFuzzer target (line splitter, entry lookup, word filter,
#     Khmer spelling fold, concordance builder, zip archives of books, the
#     concordance pair a reader opens, the verse texts' index, the verse
#     pane's commands) for $TEVORIN_FUZZ_SECONDS seconds, 60
#     by default, from its seed corpus in tests/fuzz/corpus (build-fuzz/, or
#     $TEVORIN_FUZZ_BUILD_DIR).
# New fuzz inputs and crashing inputs stay in the build tree. scripts/fuzz-long.sh
# runs the fuzz targets for 20 minutes each, outside CI.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
asan=${TEVORIN_ASAN_BUILD_DIR:-$root/build-asan}
fuzz=${TEVORIN_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${TEVORIN_FUZZ_SECONDS:-60}
jobs=$(nproc)

"$root/scripts/setup.sh" reliability
# The tests start the program's windows: with a home of their own.
. "$root/scripts/scratchhome.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTEVORIN_SANITIZE=address,undefined -DTEVORIN_BENCHMARKS=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR:BOOL="${TEVORIN_WERROR:-OFF}"
cmake --build "$asan" --parallel "$jobs"
(scratch_home "$scratch" && cd "$asan" && ctest --output-on-failure --parallel "$jobs")

cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DTEVORIN_FUZZ=ON -DTEVORIN_FUZZ_SECONDS="$seconds" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR:BOOL="${TEVORIN_WERROR:-OFF}"
cmake --build "$fuzz" --parallel "$jobs"
cd "$fuzz"
ctest --output-on-failure --parallel "$jobs"
