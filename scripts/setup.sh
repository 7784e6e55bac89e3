#!/bin/sh
# Installs what building and testing Tevorin needs on Debian 12, as root:
# Debian's packages, and through them npm for the Hanuman font package. The
# start-up benchmark (bench/startup.sh) adds the openbox window manager and the
# X libraries its helper is built with.
# Packages already present are left alone. With the argument "reliability"
# it also installs clang with libFuzzer and its sanitizer runtimes, for
# scripts/reliability.sh; with "package" what scripts/package.sh needs to
# build, check, install and start the Debian package.
set -eu

# llvm-14 brings llvm-rc, with which a test compiles the Windows resources;
# libicu-dev the word breaks with which the concordance builder cuts Khmer
# text written without U+200B.
packages="build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev
    libbenchmark-dev libfontconfig-dev libicu-dev xvfb xauth fonts-dejavu-core ca-certificates
    openbox libx11-dev libxtst-dev libxdamage-dev llvm-14"
command -v npm >/dev/null 2>&1 || packages="$packages nodejs npm"
case "${1:-}" in
reliability) packages="$packages clang libclang-rt-14-dev" ;;
package) packages="$packages dpkg-dev file lintian desktop-file-utils appstream wmctrl x11-utils" ;;
esac

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done

if [ -n "$missing" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "setup: missing packages:$missing; run as root to install them" >&2
        exit 1
    fi
    echo "setup: installing$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi
