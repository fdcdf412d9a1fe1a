#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own qtbase source, with Debian's native Qt of the
# same version as host tools, into a cache folder outside the clone, and prints that folder.
# A cached build is reused when the Qt version, the configure line and the tool chain are the
# same, so only the first run on a machine pays for it.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
configure_options=(
    -release -shared -xplatform win32-g++ -qt-host-path /usr
    -nomake tests -nomake examples
    -no-opengl -no-dbus -no-pkg-config -no-icu
    -no-feature-network -no-feature-sql -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent
    # Debian's tarball leaves out the tablet code the windows plugin includes.
    -no-feature-tabletevent
    # 6.4.2's plugin uses a DirectWrite class that is compiled only together with direct2d.
    -no-feature-direct2d -no-feature-directwrite3
)
toolchain=cmake/windows/mingw-w64-x86_64.cmake
key=$( { echo "$qt_version"; echo "${configure_options[*]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)

cache_root=${ZWIRNEL_QT_CACHE:-/var/cache/zwirnel}
if ! mkdir -p "$cache_root" 2>/dev/null || [[ ! -w $cache_root ]]; then
    cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/zwirnel
    mkdir -p "$cache_root"
fi
prefix=$cache_root/qt-${qt_version%%+*}-mingw-$key
if [[ -f $prefix/.complete ]]; then
    echo "$prefix"
    exit 0
fi

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)

# The source comes from the archive that gave this machine its Qt, so that both agree: the
# entries naming that archive are copied as source entries, keys and options included.
if ! apt-get source --print-uris -qq "qt6-base=$qt_version" 2>/dev/null | grep -q .; then
    archive=$(apt-cache madison qt6-base-dev |
        awk -F' [|] ' -v v="$qt_version" '$2 == v { split($3, a, " "); print a[1]; exit }')
    archive=${archive%/}
    stanzas=$(for list in /etc/apt/sources.list.d/*.sources; do
        [[ -f $list ]] || continue
        awk -v RS= -v ORS='\n\n' -v uri="$archive" '
            $0 ~ "(^|\n)URIs:[^\n]*" uri "/?([ \n]|$)" && $0 !~ /(^|\n)Enabled: *no/ {
                sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$list"
    done)
    lines=$(for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $list ]] || continue
        awk -v uri="$archive" '$1 == "deb" && index($0, " " uri) { $1 = "deb-src"; print }' "$list"
    done)
    [[ -n $stanzas ]] && echo "$stanzas" | "${sudo[@]}" tee /etc/apt/sources.list.d/zwirnel-qt-source.sources >/dev/null
    [[ -n $lines ]] && echo "$lines" | "${sudo[@]}" tee /etc/apt/sources.list.d/zwirnel-qt-source.list >/dev/null
    "${sudo[@]}" apt-get update -qq
fi

work=$(mktemp -d "$cache_root/qt-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/source" "$work/build"
# Installed Qt keeps the tool chain's path, so the file lives in the cache beside it. A build
# that stops short leaves no mark and is done again.
rm -rf "$prefix"
mkdir -p "$prefix"
cp "$toolchain" "$prefix/toolchain.cmake"

(cd "$work/source" && apt-get source -qq "qt6-base=$qt_version" >"$work/source.log" 2>&1) ||
    { cat "$work/source.log" >&2; exit 1; }
qtbase=$(find "$work/source" -maxdepth 1 -mindepth 1 -type d -name 'qt6-base-*' | head -1)
jobs=${ZWIRNEL_JOBS:-$(nproc)}
(
    cd "$work/build"
    "$qtbase/configure" -prefix "$prefix" "${configure_options[@]}" -- \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$work/configure.log" 2>&1 ||
        { tail -50 "$work/configure.log" >&2; exit 1; }
    cmake --build . --parallel "$jobs" >"$work/build.log" 2>&1 ||
        { grep -m20 -B2 -A5 'error' "$work/build.log" >&2; exit 1; }
    cmake --install . >/dev/null
)
touch "$prefix/.complete"
echo "$prefix"
