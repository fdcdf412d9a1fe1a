#!/usr/bin/env bash
# What finding identical folders adds to a scan: zwirnel-cli --folders against zwirnel-cli
# alone on the same tree, warm, the two run in turn by farm-bench, which prints the median
# wall and CPU seconds and peak memory of each and their ratios. Trees: TREE... (default the
# copied folder trees that make_copied_folders.py builds in ZWIRNEL_FOLDERS_DATA, default
# /var/tmp/zwirnel-folders-bench, then d1 and d5 in ZWIRNEL_BENCH_DATA, default
# /var/tmp/zwirnel-bench, and /usr); RUNS measured runs of each (default 5).
set -euo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
data=${ZWIRNEL_BENCH_DATA:-/var/tmp/zwirnel-bench}
copies=${ZWIRNEL_FOLDERS_DATA:-/var/tmp/zwirnel-folders-bench}
runs=${RUNS:-5}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "folders.sh: RUNS must be a positive whole number" >&2; exit 2; }
trees=("$@")
if [[ ${#trees[@]} -eq 0 ]]; then
    [[ -f $copies/copied-folders.manifest.json ]] || python3 "$project/bench/make_copied_folders.py" "$copies" >/dev/null
    trees=("$copies/copied-folders" "$data/d1" "$data/d5" /usr)
fi
for tree in "${trees[@]}"; do
    [[ -d $tree ]] || { echo "folders.sh: no tree $tree" >&2; exit 2; }
done

(cd "$project" && cmake --preset release >/dev/null &&
    cmake --build --preset release --target zwirnel-cli -j4 >/dev/null)
cli=$project/build/release/src/cli/zwirnel-cli

for tree in "${trees[@]}"; do
    echo "== $tree: A = --folders, B = without"
    sets=$("$cli" --quiet --folders "$tree" 2>/dev/null | grep -c '/$' || true)
    echo "folders listed: $sets"
    farm-bench -n "$runs" --timeout 3600 --vs "$cli --quiet $tree" -- "$cli" --quiet --folders "$tree"
done
