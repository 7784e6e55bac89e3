#!/bin/sh
# The delivery checks, which CI runs after the reliability suite:
#  1. an own concordance pair, the development pair of tests/data/dev, built
#     in with CMake's default generator from an empty folder (build-ownpair/,
#     or $TEVORIN_OWNPAIR_BUILD_DIR), as the README tells a user to, and
#     tst_samplenotice run there: such a build does not call its concordance
#     a sample;
#  2. the Debian package, built as a packager would: a release build without
#     the tests and the benchmarks, so without Qt Test and Google Benchmark
#     (build-package/, or $TEVORIN_PACKAGE_BUILD_DIR), then `cpack -G DEB`.
#     The package's desktop entry and AppStream metadata must validate,
#     lintian must report no error, and the package must hold the files
#     listed below. It is installed as a reader installs it, with
#     `apt install ./tevorin_VERSION_amd64.deb`, into a throwaway root: a
#     temporary folder with a copy of this machine's package database, so
#     that apt and dpkg check its dependencies against the packages installed
#     here while neither the machine's files nor apt's and dpkg's records
#     change (a tevorin installed here stays as it was); apt must bring
#     fonts-khmeros, which the package recommends, from the machine's
#     sources. The installed program is started from
#     there, from the PATH, under Xvfb with a window manager and a temporary
#     home, must show its main window with the window class of its desktop
#     entry and end with exit code 0 once that window is closed; then the
#     package is removed from the throwaway root, which is deleted.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)

# Inside the X session of step 2: start the installed program, find its main
# window by its title and close it.
if [ "${1:-}" = --x-session ]; then
    desktop=$2
    title=$3
    openbox >/dev/null 2>&1 &
    wm=$!
    tries=0
    until wmctrl -m >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] || { echo "package: the window manager did not start" >&2; exit 1; }
        sleep 0.1
    done

    timeout 120 tevorin &
    program=$!
    window=""
    tries=0
    while [ -z "$window" ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 600 ] || { echo "package: the main window did not appear" >&2; exit 1; }
        sleep 0.1
        window=$(wmctrl -l | awk -v title=" $title" 'substr($0, length($0) - length(title) + 1) == title { print $1 }')
    done
    echo "package: main window $window shown: $(xprop -id "$window" WM_NAME WM_CLASS | tr '\n' ' ')"

    # The desktop pairs the window with its entry by the window class.
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
    wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop")
    if [ "$class" != "$wanted" ]; then
        echo "package: window class \"$class\", the desktop entry expects \"$wanted\"" >&2
        exit 1
    fi
    xprop -id "$window" _NET_WM_ICON | grep -q "Icon (16 x 16)" || {
        echo "package: the main window carries no 16 x 16 icon" >&2
        exit 1
    }

    # Closed as by its close box: the window manager asks the window to close.
    wmctrl -i -c "$window"
    code=0
    wait "$program" || code=$?
    kill "$wm"
    if [ "$code" -ne 0 ]; then
        echo "package: tevorin ended with exit code $code after its main window was closed" >&2
        exit 1
    fi
    echo "package: tevorin ended with exit code 0 after its main window was closed"
    exit 0
fi

"$root/scripts/setup.sh" package
. "$root/scripts/scratchhome.sh"
jobs=$(nproc)
werror=${TEVORIN_WERROR:-OFF}
# The default generator, whatever the environment prefers.
unset CMAKE_GENERATOR

echo "== Own pair, default generator, empty build folder"
ownpair=${TEVORIN_OWNPAIR_BUILD_DIR:-$root/build-ownpair}
rm -rf "$ownpair"
cmake -S "$root" -B "$ownpair" -DTEVORIN_LIST="$root/tests/data/dev/List.txt" \
    -DTEVORIN_CONC="$root/tests/data/dev/Conc.txt"
grep -q '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' "$ownpair/CMakeCache.txt"
# The program alone: it needs every custom command that embeds the pair and
# draws the pictures; the tests were built and run by test.sh already, all
# but the one that says what a build with a real text built in shows.
cmake --build "$ownpair" --parallel "$jobs" --target tevorin tst_samplenotice
(cd "$ownpair" && ctest -R '^tst_samplenotice$' --output-on-failure)

echo "== Package build: no tests, no benchmarks"
build=${TEVORIN_PACKAGE_BUILD_DIR:-$root/build-package}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTEVORIN_BENCHMARKS=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR:BOOL="$werror"
if grep -E '^(Qt6Test_DIR|benchmark_DIR):' "$build/CMakeCache.txt"; then
    echo "package: the program's build looked for Qt Test or Google Benchmark" >&2
    exit 1
fi
cmake --build "$build" --parallel "$jobs"
rm -f "$build"/tevorin_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/tevorin_*.deb)

echo "== $deb"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
contents=$scratch/contents
dpkg-deb --extract "$deb" "$contents"
# The program's id, its main window's title and its icon sizes, as the build
# defines them.
. "$build/constants.sh"
id=$app_id
missing=""
for file in usr/bin/tevorin \
    usr/bin/tevorin-build \
    usr/bin/tevorin-validate \
    usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml \
    usr/share/man/man1/tevorin.1.gz \
    usr/share/man/man1/tevorin-build.1.gz \
    usr/share/man/man1/tevorin-validate.1.gz \
    usr/share/doc/tevorin/copyright \
    usr/share/doc/tevorin/changelog.gz \
    usr/share/doc/tevorin/Hanuman-OFL.txt \
    usr/share/doc/tevorin/guide/user-guide.html; do
    [ -f "$contents/$file" ] || missing="$missing $file"
done
# The User Guide's pictures, each that its page shows.
for picture in $(sed -n 's/.*<img src="\([^"]*\)".*/\1/p' "$contents/usr/share/doc/tevorin/guide/user-guide.html"); do
    file=usr/share/doc/tevorin/guide/$picture
    [ -f "$contents/$file" ] || missing="$missing $file"
done
for side in $hicolor_icon_sides; do
    file=usr/share/icons/hicolor/${side}x$side/apps/$id.png
    [ -f "$contents/$file" ] || missing="$missing $file"
done
if [ -n "$missing" ]; then
    echo "package: missing from the package:$missing" >&2
    exit 1
fi
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6'
dpkg-deb --field "$deb" Recommends | grep -q 'fonts-khmeros'

echo "== desktop-file-validate"
desktop-file-validate "$contents/usr/share/applications/$id.desktop"
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$contents/usr/share/metainfo/$id.metainfo.xml"
echo "== lintian"
lintian --display-info --fail-on error "$deb"

echo "== Installed into a throwaway root"
target=$scratch/root
admin=$target/var/lib/dpkg
machine_before=$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' tevorin 2>/dev/null || true)
mkdir -p "$admin/updates" "$admin/triggers" "$target/var/log"
for part in status info diversions statoverride arch; do
    [ ! -e "/var/lib/dpkg/$part" ] || cp -a "/var/lib/dpkg/$part" "$admin/"
done
# The triggers that the package sets off (the icon cache, the desktop
# database, the manual page index) are only noted: their programs are not in
# the throwaway root. The log stays there too.
not_root=""
[ "$(id -u)" -eq 0 ] || not_root=--force-not-root
throwaway_dpkg() {
    # shellcheck disable=SC2086
    dpkg --root="$target" --log="$target/var/log/dpkg.log" --no-triggers $not_root "$@"
}
# As a reader installs it, `apt install ./tevorin_VERSION_amd64.deb` from the
# package's folder, which brings the Khmer fonts it recommends. apt works on
# the throwaway root's database with a cache and records of its own and hands
# the packages to dpkg there; the machine's hooks around dpkg (debconf's
# preconfiguration among them) are left out, and the triggers as above. apt
# only unpacks them: configuring whatever the copied database holds pending
# would run those packages' scripts in the throwaway root.
apt_state=$scratch/apt
mkdir -p "$apt_state/cache/archives/partial" "$apt_state/log"
[ ! -e /var/lib/apt/extended_states ] || cp /var/lib/apt/extended_states "$apt_state/"
sandbox=""
[ "$(id -u)" -ne 0 ] || sandbox='APT::Sandbox::User "root";'
dpkg_not_root=""
[ -z "$not_root" ] || dpkg_not_root="\"$not_root\";"
cat >"$apt_state/apt.conf" <<CONF
Dir::State::status "$admin/status";
Dir::State::extended_states "$apt_state/extended_states";
Dir::Cache "$apt_state/cache";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
Dir::Log "$apt_state/log";
Debug::NoLocking "true";
$sandbox
APT::Install-Recommends "true";
DPkg::Options { "--root=$target"; "--log=$target/var/log/dpkg.log"; "--no-triggers"; $dpkg_not_root };
DPkg::NoTriggers "true";
DPkg::ConfigurePending "false";
DPkg::TriggersPending "false";
#clear DPkg::Pre-Install-Pkgs;
#clear DPkg::Pre-Invoke;
#clear DPkg::Post-Invoke;
CONF
machine_records() {
    cat /var/lib/dpkg/status /var/lib/apt/extended_states 2>/dev/null | md5sum
}
records_before=$(machine_records)
(cd "$(dirname "$deb")" && DEBIAN_FRONTEND=noninteractive apt-get -c "$apt_state/apt.conf" -y -q \
    install "./$(basename "$deb")")
throwaway_dpkg --configure tevorin fonts-khmeros
for package in tevorin fonts-khmeros; do
    status=$(dpkg-query --root="$target" -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
    if [ "$status" != "ii " ]; then
        echo "package: apt install did not install $package into the throwaway root (status \"$status\")" >&2
        exit 1
    fi
done
[ -f "$target/usr/share/fonts/truetype/khmeros/KhmerOS.ttf" ]
echo "package: apt install brought $(dpkg-query --root="$target" -W -f='${Package} ${Version}' fonts-khmeros)"
PATH=$target/usr/bin:$PATH
[ "$(command -v tevorin)" = "$target/usr/bin/tevorin" ]
code=0
(
    scratch_home "$scratch/home"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --x-session "$target/usr/share/applications/$id.desktop" \
        "$main_window_title"
) || code=$?
throwaway_dpkg -r tevorin
if [ -e "$target/usr/bin/tevorin" ] || dpkg-query --root="$target" -W tevorin >/dev/null 2>&1; then
    echo "package: tevorin is still installed in the throwaway root after dpkg -r" >&2
    exit 1
fi
if [ "$(machine_records)" != "$records_before" ]; then
    echo "package: the machine's package database or apt's records of it changed" >&2
    exit 1
fi
machine_after=$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' tevorin 2>/dev/null || true)
if [ "$machine_after" != "$machine_before" ]; then
    echo "package: the machine's tevorin changed from \"$machine_before\" to \"$machine_after\"" >&2
    exit 1
fi
[ "$code" -eq 0 ]
echo "package: built, validated, installed, started, closed and removed"
