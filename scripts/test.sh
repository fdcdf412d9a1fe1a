#!/usr/bin/env bash
# Builds Zwirnel three times, optimised with GCC, with the address and undefined-behaviour
# sanitizers, and optimised with Clang, and runs every test in each build. Only the first
# installs and removes the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test
for preset in release sanitize clang; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$(nproc)"
    ctest --preset "$preset" -j"$(nproc)"
done
