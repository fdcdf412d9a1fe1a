#!/usr/bin/env bash
# Builds Zwirnel twice, optimised with GCC and with Clang under the address and
# undefined-behaviour sanitizers, and runs every test in each build. Only the first
# installs and removes the Debian package. Then it cross-builds for Windows and runs those
# tests under Wine, zwirnel-cli.exe against the Linux zwirnel-cli among them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test
for preset in release sanitize; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$(nproc)"
    ctest --preset "$preset" -j"$(nproc)"
done

# One Wine server for all the Windows tests: without it every test program starts its own,
# which costs seconds each. Its output goes nowhere, or it would hold the tests' pipes open.
export WINEPREFIX="${ZWIRNEL_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zwirnel/wine-prefix}"
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1 || true  # fails when one already runs for the prefix
trap 'wineserver -k 2>/dev/null || true' EXIT
cmake/windows/run-under-wine.sh cmd /c exit >/dev/null  # makes the prefix on the first run
# Qt for Windows comes from a cache outside the clone; the first run on a machine builds it.
qt_windows=$(scripts/build-qt-windows.sh)
cmake --preset windows -DZWIRNEL_QT_WINDOWS="$qt_windows" \
    -DZWIRNEL_LINUX_CLI="$PWD/build/release/src/cli/zwirnel-cli" >/dev/null
cmake --build --preset windows -j"$(nproc)"
# Fewer Wine programs at once: with many, one now and then stops short (see tests/CMakeLists.txt).
windows_jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
ctest --preset windows -j"$windows_jobs"
