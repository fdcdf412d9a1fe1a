#!/usr/bin/env bash
# Times zwirnel-cli against fdupes, jdupes and rmlint on the benchmark trees and prints
# one table. Run with --help for the settings.
set -euo pipefail

usage() {
    cat <<EOF
usage: bench/compare.sh [DATASET...]

Times zwirnel-cli (all workers and one worker) against fdupes, jdupes and rmlint on the
benchmark trees d1 d2 d3 d4 d5 (default: all) and prints one table: median wall seconds,
CPU seconds (user+sys) and peak memory per tool, zwirnel-cli's ratios to the fastest peer,
to the read and walk bounds and to the leanest peer's memory, and the duplicate count of
every tool checked against the dataset's manifest. On d2 it also times a tree with twice
the files and prints the growth of zwirnel-cli's time.

Missing trees are built with the dataset script; missing peers are installed with apt-get.
Every run is warm: one unmeasured run per tool and dataset goes first.

Environment:
  ZWIRNEL_BENCH_DATA      folder of the trees and manifests (default /var/tmp/zwirnel-bench)
  ZWIRNEL_MAKE_DATASETS   dataset script (default ../shared/bench/make-datasets.sh,
                          relative to the project)
  RUNS                    measured runs per tool and dataset (default 3)
  TIMEOUT                 seconds before a run is stopped and shown as timed out (default 600)

Exit status: 0, or 1 when a run failed or a duplicate count disagrees with the manifest.
EOF
}

project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=$project/bench
readonly project bench
readonly all_datasets=(d1 d2 d3 d4 d5)
readonly doubled=d2-doubled
readonly peers=(fdupes jdupes rmlint)
readonly tools=(zwirnel-cli zwirnel-cli-1 "${peers[@]}")

# Results of one row, keyed "dataset|row": median wall and CPU seconds, peak KiB, the
# duplicate count, and the state: ok, timeout or "failed ...".
declare -A wall cpu kib dups state
failures=0

note() { printf '%s\n' "$*" >&2; }
die() {
    note "compare.sh: $*"
    exit 2
}

# ---------------------------------------------------------------- settings

parse_datasets() {
    datasets=()
    local name
    for name in "$@"; do
        case $name in
            -h | --help)
                usage
                exit 0
                ;;
            d1 | d2 | d3 | d4 | d5) datasets+=("$name") ;;
            *)
                usage >&2
                exit 2
                ;;
        esac
    done
    [[ ${#datasets[@]} -gt 0 ]] || datasets=("${all_datasets[@]}")
}

check_settings() {
    [[ $RUNS =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a positive whole number, not '$RUNS'"
    [[ $TIMEOUT =~ ^[1-9][0-9]*$ ]] || die "TIMEOUT must be whole seconds, not '$TIMEOUT'"
}

# ---------------------------------------------------------------- set-up

install_peers() {
    local packages=(fdupes jdupes rmlint time) missing=() package
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [[ ${#missing[@]} -eq 0 ]] && return
    local sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    note "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_cli() {
    note "Building zwirnel-cli"
    (cd "$project" && cmake --preset release && cmake --build --preset release --target zwirnel-cli -j"$(nproc)") >&2 ||
        die "building zwirnel-cli failed (see above)"
    cli=$project/build/release/src/cli/zwirnel-cli
}

# The reader behind the read bound; compiled here because it is all the bench needs of C++.
build_reader() {
    reader=$scratch/read_files
    c++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror "$bench/read_files.cpp" -o "$reader"
}

has_tree() { [[ -f $data/$1.manifest.json && -d $data/$1 ]]; }

ensure_datasets() {
    local missing=() name
    for name in "$@"; do
        has_tree "$name" || missing+=("$name")
    done
    [[ ${#missing[@]} -eq 0 ]] && return
    note "Building datasets ${missing[*]} in $data"
    "$make_datasets" "$data" "${missing[@]}" >&2
}

ensure_doubled_d2() {
    has_tree "$doubled" && return
    note "Building $doubled in $data"
    python3 "$bench/make_doubled_d2.py" "$data"
}

manifest_value() {
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' \
        "$data/$1.manifest.json" "$2"
}

# ---------------------------------------------------------------- measuring

# The command line of TOOL on DIR in `command`, the file its duplicate list lands in in
# `result` and where its standard output goes in `output`. rmlint gets a file of its own:
# it renames an existing output path and puts a regular file in its place, so it must
# never be pointed at /dev/null.
tool_command() {
    local tool=$1 dir=$2
    result=$scratch/$tool.out
    output=$result
    case $tool in
        zwirnel-cli) command=("$cli" --quiet "$dir") ;;
        zwirnel-cli-1) command=("$cli" --quiet --threads 1 "$dir") ;;
        fdupes) command=(fdupes -r -q "$dir") ;;
        jdupes) command=(jdupes -r -z -q "$dir") ;;
        rmlint)
            command=(rmlint -o "fdupes:$result" "$dir")
            output=/dev/null
            ;;
    esac
}

# Runs a command once under the timeout with its output in OUT; sets run_wall, run_cpu
# (seconds) and run_kib, and returns the command's status (124: timed out).
time_once() {
    local out=$1 status=0 start end
    shift
    start=$EPOCHREALTIME
    /usr/bin/time -f '%U %S %M' -o "$scratch/time" \
        timeout -k 5 "$TIMEOUT" "$@" >"$out" 2>"$scratch/stderr" || status=$?
    end=$EPOCHREALTIME
    local user system
    read -r user system run_kib < <(tail -n 1 "$scratch/time")
    run_wall=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
    run_cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
    return "$status"
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2 }'; }

# Records why a run of row KEY did not finish; the rest of that row's runs are skipped.
record_stop() {
    local key=$1 status=$2
    if [[ $status -eq 124 || $status -eq 137 ]]; then
        state[$key]=timeout
    else
        state[$key]="failed, exit $status: $(head -c 200 "$scratch/stderr" | head -n 1)"
        failures=$((failures + 1))
    fi
    note "  ${state[$key]}"
}

# Runs a command once to warm the cache, then RUNS times measured; keeps the medians under
# KEY. A timed-out or failed run ends the row.
measure() {
    local key=$1 out=$2
    shift 2
    local walls=() cpus=() kibs=() run status
    for ((run = 0; run <= RUNS; run++)); do
        note "$key: $([[ $run -eq 0 ]] && echo warm-up || echo "run $run of $RUNS")"
        rm -f "$scratch"/*.out
        status=0
        time_once "$out" "$@" || status=$?
        if [[ $status -ne 0 ]]; then
            record_stop "$key" "$status"
            return
        fi
        [[ $run -eq 0 ]] && continue
        walls+=("$run_wall") cpus+=("$run_cpu") kibs+=("$run_kib")
    done
    state[$key]=ok
    wall[$key]=$(median "${walls[@]}")
    cpu[$key]=$(median "${cpus[@]}")
    kib[$key]=$(median "${kibs[@]}")
}

measure_tool() {
    local name=$1 tool=$2 key=$3
    tool_command "$tool" "$data/$name"
    measure "$key" "$output" "${command[@]}"
    # Files in sets of two or more: every non-empty line of the fdupes-style list.
    if [[ ${state[$key]} == ok ]]; then
        dups[$key]=$(grep -c . "$result" || true)
    fi
}

measure_bounds() {
    local name=$1 dir=$data/$1
    measure "$name|walk" /dev/null find "$dir" -type f -printf '%s\n'
    python3 "$bench/same_size_files.py" "$dir" >"$scratch/same-size"
    measure "$name|read" /dev/null "$reader" "$scratch/same-size"
}

bench_dataset() {
    local name=$1 tool
    measure_bounds "$name"
    for tool in "${tools[@]}"; do
        measure_tool "$name" "$tool" "$name|$tool"
    done
    if [[ $name == d2 ]]; then
        measure_tool "$doubled" zwirnel-cli "d2|doubled"
    fi
}

# ---------------------------------------------------------------- the table

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# The smallest value of FIELD (an array name) among the peers that finished on NAME.
best_peer() {
    local name=$1 field=$2 best='' peer
    local -n values=$field
    for peer in "${peers[@]}"; do
        [[ ${state[$name|$peer]} == ok ]] || continue
        if [[ -z $best ]] || awk -v a="${values[$name|$peer]}" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=${values[$name|$peer]}
        fi
    done
    printf '%s' "$best"
}

row_label() {
    case $1 in
        walk) echo "walk bound (find)" ;;
        read) echo "read bound" ;;
        zwirnel-cli) echo "zwirnel-cli" ;;
        zwirnel-cli-1) echo "zwirnel-cli --threads 1" ;;
        fdupes) echo "fdupes -r -q" ;;
        jdupes) echo "jdupes -r -z -q" ;;
        rmlint) echo "rmlint" ;;
        doubled) echo "zwirnel-cli, 4,000 files" ;;
    esac
}

# A ratio of KEY's FIELD to REFERENCE, or "-" when either is missing.
ratio_to() {
    local key=$1 reference=$2
    local -n values=$3
    [[ ${state[$key]} == ok && -n $reference ]] && ratio "${values[$key]}" "$reference" || printf -- '-'
}

print_header() {
    cat <<EOF

Medians of $RUNS warm run(s). /peer: wall time ÷ the fastest peer's; /read, /walk: wall time
÷ that bound; /mem: peak memory ÷ the leanest peer's; dups: files in sets of two or more.

EOF
    printf '%-28s %9s %8s %9s %6s %6s %6s %6s %7s  %s\n' \
        "dataset / tool" "wall s" "CPU s" "peak MiB" "/peer" "/read" "/walk" "/mem" "dups" "note"
}

print_dataset_line() {
    local name=$1
    printf '%s: %s files, %s MiB, %s duplicates expected\n' "$name" \
        "$(manifest_value "$name" files)" \
        "$(awk -v b="$(manifest_value "$name" bytes)" 'BEGIN { printf "%.0f", b / 1048576 }')" \
        "$(manifest_value "$name" dup_files)"
}

# A loud mark when KEY's duplicate count differs from the manifest of TREE.
count_note() {
    local key=$1 tree=$2 expected
    expected=$(manifest_value "$tree" dup_files)
    [[ ${dups[$key]} -eq $expected ]] && return
    printf '<<< DISAGREES: %s expected' "$expected"
}

growth_note() {
    [[ ${state[d2|zwirnel-cli]} == ok ]] || return 0
    printf '%s × the 2,000-file time (target ≤ 2.2)' "$(ratio "${wall[d2|doubled]}" "${wall[d2|zwirnel-cli]}")"
}

print_row() {
    local name=$1 row=$2 key=$1\|$2
    local label
    label="  $(row_label "$row")"
    if [[ ${state[$key]} != ok ]]; then
        printf '%-28s %s\n' "$label" "${state[$key]/timeout/timed out after $TIMEOUT s}"
        return
    fi
    local peer=- read=- walk=- mem=- count=- remark=
    case $row in
        walk | read) ;;
        *)
            peer=$(ratio_to "$key" "$(best_peer "$name" wall)" wall)
            count=${dups[$key]}
            remark=$(count_note "$key" "$([[ $row == doubled ]] && echo "$doubled" || echo "$name")")
            ;;
    esac
    case $row in
        zwirnel-cli | zwirnel-cli-1)
            read=$(ratio_to "$key" "$([[ ${state[$name|read]} == ok ]] && echo "${wall[$name|read]}")" wall)
            walk=$(ratio_to "$key" "$([[ ${state[$name|walk]} == ok ]] && echo "${wall[$name|walk]}")" wall)
            mem=$(ratio_to "$key" "$(best_peer "$name" kib)" kib)
            ;;
        doubled)
            peer=-
            [[ -z $remark ]] && remark=$(growth_note)
            ;;
    esac
    if [[ $remark == "<<<"* ]]; then
        failures=$((failures + 1))
    fi
    local line
    line=$(printf '%-28s %9.3f %8.2f %9.1f %6s %6s %6s %6s %7s  %s' "$label" "${wall[$key]}" "${cpu[$key]}" \
        "$(awk -v k="${kib[$key]}" 'BEGIN { print k / 1024 }')" "$peer" "$read" "$walk" "$mem" "$count" "$remark")
    printf '%s\n' "${line%"${line##*[! ]}"}"
}

print_table() {
    local name row
    print_header
    for name in "${datasets[@]}"; do
        print_dataset_line "$name"
        for row in walk read "${tools[@]}"; do
            print_row "$name" "$row"
        done
        if [[ $name == d2 ]]; then
            print_row d2 doubled
        fi
    done
}

# ---------------------------------------------------------------- main

main() {
    RUNS=${RUNS:-3}
    TIMEOUT=${TIMEOUT:-600}
    parse_datasets "$@"
    check_settings
    local data_setting=${ZWIRNEL_BENCH_DATA:-/var/tmp/zwirnel-bench}
    mkdir -p "$data_setting"
    data=$(cd "$data_setting" && pwd)
    make_datasets=$(realpath -m "${ZWIRNEL_MAKE_DATASETS:-$project/../shared/bench/make-datasets.sh}")

    scratch=$(mktemp -d /tmp/zwirnel-compare.XXXXXX)
    trap 'rm -rf "$scratch"' EXIT
    cd "$scratch"

    install_peers
    build_cli
    build_reader
    ensure_datasets "${datasets[@]}"
    if [[ " ${datasets[*]} " == *" d2 "* ]]; then
        ensure_doubled_d2
    fi

    local name
    for name in "${datasets[@]}"; do
        bench_dataset "$name"
    done
    print_table
    if [[ $failures -gt 0 ]]; then
        note ""
        note "!!! $failures run(s) failed or found a different number of duplicates than expected"
        exit 1
    fi
}

main "$@"
