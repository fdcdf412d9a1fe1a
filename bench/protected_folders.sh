#!/usr/bin/env bash
# Times adding FOLDERS protected folders (default 80000) and checking as many folders against
# them; prints each of RUNS runs (default 3). The bound is well under 100 ms for both together.
set -euo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$project"
cmake --preset release >/dev/null
cmake --build --preset release --target bench_protected_folders -j6 >/dev/null
for ((run = 0; run < ${RUNS:-3}; ++run)); do
    build/release/bench/protected_folders/bench_protected_folders
done
