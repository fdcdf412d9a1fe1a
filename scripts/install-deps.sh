#!/usr/bin/env bash
# Installs the Debian packages Zwirnel needs to build and test; does nothing when all are there.
# With --windows it adds what the Windows build and its zip and installer need; with --test,
# that and the packages that only the tests use, and a German locale.
set -euo pipefail

packages=(
    g++ make cmake
    python3  # draws the application icon's sizes during the build
    qt6-base-dev
    qt6-translations-l10n  # German texts of Qt's own dialogs and key names
    xdg-utils  # opens files, folders and addresses with the desktop's programs
    rapidjson-dev  # reads and writes result files fast
    libgtest-dev
    util-linux  # setpriv and prlimit for the end-to-end tests
    dpkg-dev file  # cpack computes the Debian package's dependencies with these
)
windows_packages=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64  # the cross tool chain
    ninja-build  # builds Qt for Windows from Debian's source
    nsis zip  # the installer and the zip
)
test_packages=(
    "${windows_packages[@]}"
    chromium  # the report tests open a written report in a real browser
    clang-16 libclang-rt-16-dev  # the second compiler the tests build with, and its sanitizers
    desktop-file-utils appstream man-db  # validate the installed desktop entry, metainfo, manual pages
    locales  # a German locale, in which the text forms take the comma
    wine wine64 fonts-wine unzip  # run the Windows tests (with the fonts Windows programs expect), unpack the zip
    xvfb xdotool  # drive the Windows desktop program on a virtual display
    btrfs-progs xfsprogs  # the clone tests make Btrfs and XFS images
)
test_locale=de_DE.UTF-8

with_tests=false
case "${1:-}" in
    --test) packages+=("${test_packages[@]}"); with_tests=true ;;
    --windows) packages+=("${windows_packages[@]}") ;;
    "") ;;
    *) echo "Aufruf: $0 [--test|--windows]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if $with_tests && ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
    echo "Generating the locale $test_locale"
    "${sudo[@]}" localedef -i de_DE -f UTF-8 "$test_locale"
fi
