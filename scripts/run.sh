#!/usr/bin/env bash
# Builds Zwirnel and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target zwirnel
exec build/release/src/ui/app/zwirnel
