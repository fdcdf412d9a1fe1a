#!/usr/bin/env bash
# Times the folder overview ("Ordnerübersicht...") on the results of scans of the given folders
# (default the benchmark tree d5 and /usr): each is scanned once by zwirnel-cli into a result
# file, which is then read as the desktop program opens it; prints each of RUNS runs (default 5).
# The window is drawn off screen.
set -euo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$project"
cmake --preset release >/dev/null
cmake --build --preset release --target bench_folder_overview zwirnel-cli -j4 >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
roots=("$@")
[ ${#roots[@]} -gt 0 ] || roots=(/var/tmp/zwirnel-bench/d5 /usr)
for root in "${roots[@]}"; do
  echo "$root:"
  # Unreadable files are listed on standard error; the result file holds them too.
  build/release/src/cli/zwirnel-cli --json "$root" >"$scratch/result.json" 2>/dev/null
  QT_QPA_PLATFORM=offscreen build/release/bench/folder_overview/bench_folder_overview "$scratch/result.json"
done
