#!/usr/bin/env bash
# Times the preview's first paint in the desktop program (offscreen): from the focus on an
# entry to the pane painted with its picture (a WIDTH × HEIGHT JPEG, default 6000 × 4000) or
# its text, ROUNDS times each (default 20).
set -euo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$project"
cmake --preset release >/dev/null
cmake --build --preset release --target bench_preview_paint -j"$(nproc)" >/dev/null
build/release/bench/preview_paint/bench_preview_paint 2>/dev/null
