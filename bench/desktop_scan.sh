#!/usr/bin/env bash
# Times the desktop program's scan (offscreen, through the search dialog) against
# zwirnel-cli on the same trees, warm, and prints one table: median seconds of each, the
# desktop's scan time inside the program and its whole run, the peak memory of both and the
# ratios desktop / zwirnel-cli. Trees: DATASET... of d1 to d7 (default d1 d5) in
# ZWIRNEL_BENCH_DATA (default /var/tmp/zwirnel-bench); RUNS measured runs each (default 3),
# alternating between the two programs after one unmeasured run of each.
set -euo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
data=${ZWIRNEL_BENCH_DATA:-/var/tmp/zwirnel-bench}
runs=${RUNS:-3}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "desktop_scan.sh: RUNS must be a positive whole number" >&2; exit 2; }
datasets=("$@")
[[ ${#datasets[@]} -gt 0 ]] || datasets=(d1 d5)
for name in "${datasets[@]}"; do
    [[ $name =~ ^d[1-7]$ ]] || { echo "desktop_scan.sh: unknown dataset $name" >&2; exit 2; }
    [[ -d $data/$name ]] || { echo "desktop_scan.sh: no tree $data/$name" >&2; exit 2; }
done

(cd "$project" && cmake --preset release >/dev/null &&
    cmake --build --preset release --target zwirnel-cli bench_desktop_scan -j6 >/dev/null)
cli=$project/build/release/src/cli/zwirnel-cli
desktop=$project/build/release/bench/desktop_scan/bench_desktop_scan
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The desktop program starts from its default options, not from this user's.
export XDG_CONFIG_HOME=$scratch/config

# Runs a command, its output in OUT; sets run_wall (seconds) and run_kib (peak memory).
time_once() {
    local out=$1 start end
    shift
    start=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$scratch/time" "$@" >"$out" 2>"$scratch/stderr" ||
        { cat "$scratch/stderr" >&2; echo "desktop_scan.sh: $* failed" >&2; exit 1; }
    end=$EPOCHREALTIME
    run_wall=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
    run_kib=$(tail -n 1 "$scratch/time")
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

printf '| dataset | zwirnel-cli s | desktop scan s | ratio | desktop run s | zwirnel-cli MiB | desktop MiB | ratio | entries cli / desktop |\n'
printf '|---|---|---|---|---|---|---|---|---|\n'
for name in "${datasets[@]}"; do
    dir=$data/$name
    cli_walls=() cli_kibs=() scans=() desk_walls=() desk_kibs=()
    for ((run = 0; run <= runs; ++run)); do
        time_once "$scratch/cli.out" "$cli" --quiet "$dir"
        cli_wall=$run_wall cli_kib=$run_kib
        time_once "$scratch/desktop.out" "$desktop" "$dir"
        ((run == 0)) && continue
        cli_walls+=("$cli_wall") cli_kibs+=("$cli_kib")
        desk_walls+=("$run_wall") desk_kibs+=("$run_kib")
        scans+=("$(sed -E 's/.* in ([0-9]+) ms$/\1/' "$scratch/desktop.out" | awk '{ printf "%.3f", $1 / 1000 }')")
    done
    cli_entries=$(grep -c . "$scratch/cli.out" || true)
    desk_entries=$(sed -E 's/.*: ([0-9]+) duplicate entries.*/\1/' "$scratch/desktop.out")
    c=$(median "${cli_walls[@]}") s=$(median "${scans[@]}") w=$(median "${desk_walls[@]}")
    cm=$(awk -v k="$(median "${cli_kibs[@]}")" 'BEGIN { printf "%.1f", k / 1024 }')
    dm=$(awk -v k="$(median "${desk_kibs[@]}")" 'BEGIN { printf "%.1f", k / 1024 }')
    printf '| %s | %.3f | %.3f | %s | %.3f | %s | %s | %s | %s / %s |\n' "$name" "$c" "$s" \
        "$(ratio "$s" "$c")" "$w" "$cm" "$dm" "$(ratio "$dm" "$cm")" "$cli_entries" "$desk_entries"
done
