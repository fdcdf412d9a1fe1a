#!/usr/bin/env bash
# Measures the peak memory of reading result files built to cost the most memory for their
# size (MB megabytes each, default 90): entries as small as a file allows, in one set or in a
# set each, long folders, and lists of empty texts, which are refused past their limit. Prints
# each file's size, the reader's peak resident memory (from /usr/bin/time -v) and the ratio.
set -euo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$project"
cmake --preset release >/dev/null
cmake --build --preset release --target bench_read_result -j6 >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
python3 bench/make_worst_results.py "$scratch" "${MB:-90}"
for file in "$scratch"/*.json; do
    report=$( { /usr/bin/time -v build/release/bench/read_result/bench_read_result "$file" >"$scratch/out"; } 2>&1)
    peak=$(sed -nE 's/.*Maximum resident set size \(kbytes\): ([0-9]+).*/\1/p' <<<"$report")
    size=$(($(stat -c %s "$file") / 1024))
    printf '%-16s %8d KB file %8d KB peak  %5.2f times  %s\n' "$(basename "$file" .json)" "$size" "$peak" \
        "$(awk -v p="$peak" -v s="$size" 'BEGIN { print p / s }')" "$(cut -c1-60 "$scratch/out")"
done
