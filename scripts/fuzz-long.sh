#!/bin/sh
# The fuzz targets of tests/fuzz run far longer than CI runs them (60 seconds
# each, scripts/reliability.sh): some faults take many minutes of fuzzing to
# find. Not part of CI; run it by hand, for instance before a release:
#     scripts/fuzz-long.sh                 # every target, 20 minutes each
#     scripts/fuzz-long.sh usfm wordfilter # these targets only
#     TEVORIN_FUZZ_SECONDS=3600 scripts/fuzz-long.sh usfm
# It installs clang with libFuzzer (scripts/setup.sh reliability), builds the
# targets into build-fuzz/ (or $TEVORIN_FUZZ_BUILD_DIR) as the reliability
# suite does and runs them side by side, one a core. New inputs go to
# build-fuzz/tests/fuzz/corpus/, inputs that break a property to
# build-fuzz/tests/fuzz/crashes/; put one that found a fault into the seed
# corpus, tests/fuzz/corpus/TARGET/, with its fix.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
fuzz=${TEVORIN_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${TEVORIN_FUZZ_SECONDS:-1200}

"$root/scripts/setup.sh" reliability

cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DTEVORIN_FUZZ=ON -DTEVORIN_FUZZ_SECONDS="$seconds"
cmake --build "$fuzz" --parallel "$(nproc)"
cd "$fuzz"
# Every target when none is named: the fuzz build has a test fuzz_TARGET for
# each target that tests/fuzz/CMakeLists.txt makes, and no other.
if [ "$#" -eq 0 ]; then
    targets=$(ctest -N | sed -n 's/^ *Test *#[0-9]*: fuzz_//p' | paste -sd ' ')
else
    targets=$*
fi
echo "fuzz-long: $targets, ${seconds} seconds each"
pattern=$(printf '%s' "$targets" | tr ' ' '|')
exec ctest --output-on-failure --parallel "$(nproc)" -R "^fuzz_(${pattern})\$"
