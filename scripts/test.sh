#!/usr/bin/env bash
# Builds Zwirnel twice, optimised and with the address and undefined-behaviour sanitizers,
# and runs every test in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test
for preset in release sanitize; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$(nproc)"
    ctest --preset "$preset" -j"$(nproc)"
done
