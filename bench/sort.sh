#!/usr/bin/env bash
# Times the header clicks of the result list in the desktop program (offscreen) on a result
# built in memory: SETS sets (default 500000) of COPIES entries (default 4), every set open.
# Each column is clicked twice, then the wasted-space order is turned on and off; prints each
# step's time until the list is painted again.
set -euo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$project"
cmake --preset release >/dev/null
cmake --build --preset release --target bench_sort_result -j"$(nproc)" >/dev/null
build/release/bench/sort_result/bench_sort_result 2>/dev/null
