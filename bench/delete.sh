#!/usr/bin/env bash
# Times the deletion of every ticked entry from a large result list in the desktop program
# (offscreen): SETS sets (default 25000) of COPIES identical files (default 4), every entry
# but the first of each set ticked. Prints each run's line and the median of RUNS runs.
# TRASH=1 moves the files to a trash in the scratch folder instead (the option "Dateien in
# den Papierkorb verschieben"); SETS=5000 COPIES=3 TRASH=1 moves 10,000 files.
set -euo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$project"
cmake --preset release >/dev/null
cmake --build --preset release --target bench_delete_ticked -j"$(nproc)" >/dev/null
runs=${RUNS:-3}
times=()
for ((run = 0; run < runs; ++run)); do
    line=$(build/release/bench/delete_ticked/bench_delete_ticked 2>/dev/null)
    echo "$line"
    times+=("$(sed -E 's/.* in ([0-9]+) ms.*/\1/' <<<"$line")")
done
printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print "median: " t[int((NR + 1) / 2)] " ms" }'
