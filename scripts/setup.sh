#!/bin/sh
# Installs, as root, the Debian 12 packages that one job needs, and says which
# before it does; packages already present are left alone. The job:
#   run          building and running the program (./run.sh): the compiler,
#                CMake, Ninja, Qt 6, libarchive (zip archives of books),
#                expat (books in USX and OSIS), and npm for the Hanuman font
#                package;
#   test         the default: the above, and what the tests and benchmarks
#                need (./test.sh): Google Benchmark, llvm-14 (whose llvm-rc
#                compiles the Windows resources in a test), and for the
#                start-up harness (bench/startup.sh) the X libraries it is
#                built with, Xvfb and the openbox window manager;
#   lint         clang-format and clang-tidy, for scripts/lint.sh;
#   reliability  as test, with clang's libFuzzer and sanitizer runtimes, for
#                scripts/reliability.sh;
#   deb          as run, with what CPack takes to make the Debian package
#                (scripts/deb.sh): dpkg-dev and file;
#   package      as deb, with what scripts/package.sh needs to check and
#                start the Debian package.
set -eu

job=${1:-test}
run="build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libfontconfig-dev
    libarchive-dev libexpat1-dev libicu-dev fonts-dejavu-core ca-certificates"
command -v npm >/dev/null 2>&1 || run="$run nodejs npm"
x_session="xvfb xauth openbox"
deb="$run dpkg-dev file"
tests="$run libbenchmark-dev llvm-14 libx11-dev libxtst-dev libxdamage-dev $x_session"
case "$job" in
run) packages=$run ;;
test) packages=$tests ;;
lint) packages="clang-format clang-tidy" ;;
reliability) packages="$tests clang libclang-rt-14-dev" ;;
deb) packages=$deb ;;
package) packages="$deb lintian desktop-file-utils appstream wmctrl x11-utils $x_session" ;;
*)
    echo "usage: scripts/setup.sh [run|test|lint|reliability|deb|package]" >&2
    exit 2
    ;;
esac

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -n "$missing" ] || exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages for $job:$missing; run as root to install them" >&2
    exit 1
fi
echo "setup: installing for $job:$missing (apt-get lists what they bring with them)"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends $missing
