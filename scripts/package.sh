#!/usr/bin/env bash
# Builds the Debian package zwirnel_<version>_<architecture>.deb into build/release.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
cd build/release
cpack -G DEB >/dev/null
ls "$PWD"/zwirnel_*.deb
