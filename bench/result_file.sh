#!/usr/bin/env bash
# Times opening a kept result of ENTRIES entries (default 500000, in sets of COPIES, default
# 4) in the desktop program (offscreen) against the list showing a scan's result of that
# size; prints each of RUNS runs (default 3) and the median ratio. The bound is a ratio under 2.
set -euo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$project"
cmake --preset release >/dev/null
cmake --build --preset release --target bench_result_file -j6 >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The program starts from its default options, not from this user's.
XDG_CONFIG_HOME=$scratch/config build/release/bench/result_file/bench_result_file 2>/dev/null
