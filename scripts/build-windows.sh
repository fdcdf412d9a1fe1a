#!/usr/bin/env bash
# Builds Zwirnel for 64-bit Windows and packs it: build/windows/dist/ holds zwirnel.exe and
# zwirnel-cli.exe ready to run, with Qt's libraries, plugins and German texts beside them,
# and build/windows/ the zip Zwirnel-<version>-win64.zip and the installer
# Zwirnel-<version>-win64-setup.exe, both made from that folder. Qt for Windows comes from
# its cache outside the clone; the first run on a machine builds it there.
# It uses the Windows build the tests run against, but builds only the two programs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --windows
qt_windows=$(scripts/build-qt-windows.sh)
cmake --preset windows -DZWIRNEL_QT_WINDOWS="$qt_windows" >/dev/null
cmake --build --preset windows -j"${ZWIRNEL_JOBS:-$(nproc)}" --target windows_packages
