#!/usr/bin/env bash
# Builds Zwirnel and searches the given folders (default: the home folder) for duplicates.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
[[ $# -eq 0 ]] && set -- "$HOME"
exec build/release/src/cli/zwirnel-cli "$@"
