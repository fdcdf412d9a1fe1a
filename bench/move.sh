#!/usr/bin/env bash
# Times "In Ordner verschieben..." on 10,000 ticked files in the desktop program (offscreen):
# SETS sets (default 5000) of COPIES identical files (default 3), every entry but the first of
# each set ticked, moved once into a folder on the scratch folder's file system (a rename
# each) and once onto a tmpfs (a copy, a comparison and a deletion each). SAME and OTHER name
# the two target folders' parents (defaults /var/tmp and /dev/shm; they must lie on another
# file system from each other). Prints each run's line and the median of RUNS runs per target.
set -euo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$project"
cmake --preset release >/dev/null
cmake --build --preset release --target bench_delete_ticked -j"$(nproc)" >/dev/null
export SETS=${SETS:-5000} COPIES=${COPIES:-3}
runs=${RUNS:-3}
for parent in "${SAME:-/var/tmp}" "${OTHER:-/dev/shm}"; do
    echo "into a folder below $parent ($(stat -f -c %T "$parent")):"
    times=()
    for ((run = 0; run < runs; ++run)); do
        target=$(mktemp -d "$parent/zwirnel-move-bench.XXXXXX")
        line=$(MOVE_TO=$target build/release/bench/delete_ticked/bench_delete_ticked 2>/dev/null) || true
        rm -rf -- "$target"
        echo "$line"
        times+=("$(sed -E 's/.* in ([0-9]+) ms.*/\1/' <<<"$line")")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print "median: " t[int((NR + 1) / 2)] " ms" }'
done
