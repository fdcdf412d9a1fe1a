#!/usr/bin/env bash
# Times "Durch Klone ersetzen" in the desktop program (offscreen) on a Btrfs image made for the
# run: SETS sets (default 5000) of COPIES identical files (default 3) of SIZE bytes (default
# 65536), every entry but the first of each set ticked, so 10,000 files share the blocks of their
# kept copy. Needs root: the image is mounted on a loop device in a private mount namespace,
# which goes with the run. Prints each run's line and the median of RUNS runs. MKFS picks the
# file system: "mkfs.xfs -m reflink=1" times XFS instead.
set -euo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$project"
if [[ ${1:-} != --inside ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target bench_delete_ticked -j"$(nproc)" >/dev/null
    exec unshare --mount --propagation private "$0" --inside
fi
export SETS=${SETS:-5000} COPIES=${COPIES:-3} SIZE=${SIZE:-65536} CLONE=1
runs=${RUNS:-3}
scratch=$(mktemp -d)
trap 'umount "$scratch/mnt" 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkdir "$scratch/mnt"
times=()
for ((run = 0; run < runs; ++run)); do
    truncate -s 4G "$scratch/image"
    ${MKFS:-mkfs.btrfs} -q -f "$scratch/image" >/dev/null
    mount -o loop "$scratch/image" "$scratch/mnt"
    rm "$scratch/image"
    line=$(TMPDIR="$scratch/mnt" build/release/bench/delete_ticked/bench_delete_ticked 2>/dev/null)
    umount "$scratch/mnt"
    echo "$line"
    times+=("$(sed -E 's/.* in ([0-9]+) ms.*/\1/' <<<"$line")")
done
printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print "median: " t[int((NR + 1) / 2)] " ms" }'
