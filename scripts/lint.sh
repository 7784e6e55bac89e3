#!/bin/sh
# The style checks, which CI runs after ./test.sh:
#  1. clang-format: every tracked C++ file is formatted as .clang-format
#     wants (`clang-format -i FILE` formats one);
#  2. clang-tidy: the Qt-free libraries (their *.cpp) pass the checks of
#     .clang-tidy, with the compile commands that scripts/build.sh exports
#     into build/ (or $TEVORIN_BUILD_DIR).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TEVORIN_BUILD_DIR:-$root/build}
# The Qt-free libraries, each a folder of the top level; those that exist
# are checked.
libraries="core scripture concordance"
"$root/scripts/setup.sh" lint
cd "$root"

echo "== clang-format --dry-run -Werror"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

checked=""
for d in $libraries; do
    if [ -d "$d" ]; then
        checked="$checked $d"
    fi
done
echo "== clang-tidy on$checked"
if [ ! -f "$build/compile_commands.json" ]; then
    echo "lint: $build/compile_commands.json is missing: build with scripts/build.sh first" >&2
    exit 1
fi
for d in $checked; do
    printf '%s\n' "$d"/*.cpp
done | xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet
echo "lint: formatting and the checks of$checked passed"
