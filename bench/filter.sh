#!/usr/bin/env bash
# Times the filter field of the result list in the desktop program (offscreen) on a result
# built in memory: SETS sets (default 250000) of COPIES entries (default 4), every set open.
# Prints each keystroke's time until the list is painted again, and the slowest.
set -euo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$project"
cmake --preset release >/dev/null
cmake --build --preset release --target bench_filter_result -j"$(nproc)" >/dev/null
build/release/bench/filter_result/bench_filter_result 2>/dev/null
