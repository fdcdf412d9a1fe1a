#!/usr/bin/env bash
# Times zwirnel-cli against fdupes, jdupes, rmlint and rdfind on the benchmark trees and
# prints one table, warm or with a cold page cache. Run with --help for the settings.
set -euo pipefail

usage() {
    cat <<EOF
usage: bench/compare.sh [DATASET...]

Times zwirnel-cli (all workers and one worker) against fdupes, jdupes, rmlint and rdfind
on the benchmark trees d1 to d7 (default: d1 to d5) and prints one table: median wall seconds,
CPU seconds (user+sys), peak memory and peak memory per file of the tree for every tool,
zwirnel-cli's ratios to the fastest peer,
to the read and walk bounds and to the leanest peer's memory, and the duplicate count of
every tool checked against the dataset's manifest. On d2 it also times a tree with twice
the files and prints the growth of zwirnel-cli's time.

Missing trees are built with the dataset script; missing peers are installed with apt-get.
Every run is warm: one unmeasured run per tool and dataset goes first. With COLD=1 the page
cache is dropped before every run of every tool instead (root only), the runs take turns
between the tools, and the bounds gain their parallel forms: the reader with 16 threads and
find with 16 processes; the ratios to the bounds are then to those.

Environment:
  ZWIRNEL_BENCH_DATA      folder of the trees and manifests (default /var/tmp/zwirnel-bench)
  ZWIRNEL_MAKE_DATASETS   dataset script (default ../shared/bench/make-datasets.sh,
                          relative to the project)
  RUNS                    measured runs per tool and dataset (default 3)
  TIMEOUT                 seconds before a run is stopped and shown as timed out (default 600)
  COLD                    1: every run with a cold page cache; skipped, with a note, where the
                          cache cannot be dropped (default 0)

Exit status: 0, or 1 when a run failed or a duplicate count disagrees with the manifest.
EOF
}

project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=$project/bench
readonly project bench
readonly default_datasets=(d1 d2 d3 d4 d5)
readonly doubled=d2-doubled
readonly peers=(fdupes jdupes rmlint rdfind)
# How many readers and find processes the parallel bounds of a cold tree use.
readonly parallel_bound=16
readonly tools=(zwirnel-cli zwirnel-cli-1 "${peers[@]}")

# Results of one row, keyed "dataset|row": median wall and CPU seconds, peak KiB, the
# duplicate count, and the state: ok, timeout or "failed ...".
declare -A wall cpu kib dups state
# Each row's measured runs so far, space-separated, keyed like the results.
declare -A walls cpus kibs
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
            d1 | d2 | d3 | d4 | d5 | d6 | d7) datasets+=("$name") ;;
            *)
                usage >&2
                exit 2
                ;;
        esac
    done
    [[ ${#datasets[@]} -gt 0 ]] || datasets=("${default_datasets[@]}")
}

check_settings() {
    [[ $RUNS =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a positive whole number, not '$RUNS'"
    [[ $TIMEOUT =~ ^[1-9][0-9]*$ ]] || die "TIMEOUT must be whole seconds, not '$TIMEOUT'"
    [[ $COLD == 0 || $COLD == 1 ]] || die "COLD must be 0 or 1, not '$COLD'"
}

# ---------------------------------------------------------------- set-up

install_peers() {
    local packages=(fdupes jdupes rmlint rdfind time) missing=() package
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

# Files in duplicate sets that tree NAME should show. d7's manifest describes its copies
# instead: of all its files only the extra one and the one with a changed byte have no twin.
expected_duplicates() {
    if [[ $1 == d7 ]]; then
        echo $(($(manifest_value d7 files) - 2))
    else
        manifest_value "$1" dup_files
    fi
}

# Bytes in tree NAME: from its manifest, or counted where the manifest does not say.
tree_bytes() {
    manifest_value "$1" bytes 2>/dev/null ||
        find "$data/$1" -type f -printf '%s\n' | awk '{ n += $1 } END { printf "%.0f\n", n }'
}

# ---------------------------------------------------------------- measuring

# The command line of row ROW on DIR in `command`, where its standard output goes in
# `output` and, for a tool, the file its duplicate list lands in in `result`. rmlint and
# rdfind get a file of their own: rmlint renames an existing output path and puts a regular
# file in its place, so it must never be pointed at /dev/null.
row_command() {
    local row=$1 dir=$2
    result=$scratch/$row.out
    output=$result
    case $row in
        walk) command=(find "$dir" -type f -printf '%s\n') ;;
        walk-parallel) command=("$bench/parallel_find.sh" "$dir" "$parallel_bound") ;;
        read) command=("$reader" "$scratch/same-size") ;;
        read-parallel) command=("$reader" "$scratch/same-size" "$parallel_bound") ;;
        zwirnel-cli) command=("$cli" --quiet "$dir") ;;
        zwirnel-cli-1) command=("$cli" --quiet --threads 1 "$dir") ;;
        fdupes) command=(fdupes -r -q "$dir") ;;
        jdupes) command=(jdupes -r -z -q "$dir") ;;
        rmlint)
            command=(rmlint -o "fdupes:$result" "$dir")
            output=/dev/null
            ;;
        rdfind)
            command=(rdfind -ignoreempty false -outputname "$result" "$dir")
            output=/dev/null
            ;;
    esac
    case $row in
        walk* | read*) output=/dev/null ;;
    esac
}

# Files in sets of two or more in ROW's duplicate list: every non-empty line of the
# fdupes-style lists, every line but the comments of rdfind's.
count_duplicates() {
    case $1 in
        rdfind) grep -vc '^#' "$result" || true ;;
        *) grep -c . "$result" || true ;;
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

# Whether `sync; echo 3 > /proc/sys/vm/drop_caches` works here.
drop_cache() {
    sync && { echo 3 >/proc/sys/vm/drop_caches; } 2>/dev/null
}

# Runs row ROW on tree TREE once (LABEL says which run) and adds the figures to the runs
# of KEY unless MEASURED is 0; a row that stopped before is skipped.
run_row() {
    local key=$1 tree=$2 row=$3 label=$4 measured=$5 status=0
    [[ ${state[$key]:-ok} == ok ]] || return 0
    note "$key: $label"
    row_command "$row" "$data/$tree"
    rm -f "$scratch"/*.out
    [[ $COLD == 1 ]] && drop_cache
    time_once "$output" "${command[@]}" || status=$?
    if [[ $status -ne 0 ]]; then
        record_stop "$key" "$status"
        return
    fi
    state[$key]=ok
    [[ $measured == 1 ]] || return 0
    walls[$key]+=" $run_wall" cpus[$key]+=" $run_cpu" kibs[$key]+=" $run_kib"
    case $row in
        walk* | read*) ;;
        *) dups[$key]=$(count_duplicates "$row") ;;
    esac
}

# The runs of dataset NAME as "key tree row" triples: the bounds, then the tools.
dataset_runs() {
    local name=$1 row
    runs=()
    if [[ $COLD == 1 ]]; then
        for row in walk walk-parallel read read-parallel; do
            runs+=("$name|$row $name $row")
        done
    else
        runs+=("$name|walk $name walk" "$name|read $name read")
    fi
    for row in "${tools[@]}"; do
        runs+=("$name|$row $name $row")
    done
    [[ $name == d2 ]] && runs+=("d2|doubled $doubled zwirnel-cli")
    return 0
}

# Warm: every row once unmeasured, then RUNS times measured. Cold: RUNS rounds, each row
# once per round, so that the rows share the machine's moods alike.
bench_dataset() {
    local name=$1 one run runs
    python3 "$bench/same_size_files.py" "$data/$name" >"$scratch/same-size"
    dataset_runs "$name"
    if [[ $COLD == 1 ]]; then
        for ((run = 1; run <= RUNS; run++)); do
            for one in "${runs[@]}"; do
                # shellcheck disable=SC2086 # key, tree and row are single words
                run_row $one "cold run $run of $RUNS" 1
            done
        done
    else
        for one in "${runs[@]}"; do
            # shellcheck disable=SC2086
            run_row $one warm-up 0
            for ((run = 1; run <= RUNS; run++)); do
                # shellcheck disable=SC2086
                run_row $one "run $run of $RUNS" 1
            done
        done
    fi
    local key
    for one in "${runs[@]}"; do
        key=${one%% *}
        [[ ${state[$key]} == ok ]] || continue
        # shellcheck disable=SC2086 # the runs are a list of words
        wall[$key]=$(median ${walls[$key]}) cpu[$key]=$(median ${cpus[$key]}) kib[$key]=$(median ${kibs[$key]})
    done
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
        walk-parallel) echo "walk bound, $parallel_bound finds" ;;
        read) echo "read bound" ;;
        read-parallel) echo "read bound, $parallel_bound threads" ;;
        zwirnel-cli) echo "zwirnel-cli" ;;
        zwirnel-cli-1) echo "zwirnel-cli --threads 1" ;;
        fdupes) echo "fdupes -r -q" ;;
        jdupes) echo "jdupes -r -z -q" ;;
        rmlint) echo "rmlint" ;;
        rdfind) echo "rdfind" ;;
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
    if [[ $COLD == 1 ]]; then
        cat <<EOF

Medians of $RUNS cold run(s), the page cache dropped before each, the tools taking turns.
/peer: wall time ÷ the fastest peer's; /read, /walk: wall time ÷ the bound with
$parallel_bound readers or finds; B/file: peak memory ÷ the tree's files; /mem: peak memory ÷
the leanest peer's; dups: files in sets of two or more.

EOF
    else
        cat <<EOF

Medians of $RUNS warm run(s). /peer: wall time ÷ the fastest peer's; /read, /walk: wall time
÷ that bound; B/file: peak memory ÷ the tree's files; /mem: peak memory ÷ the leanest peer's;
dups: files in sets of two or more.

EOF
    fi
    printf '%-28s %9s %8s %9s %7s %6s %6s %6s %6s %7s  %s\n' \
        "dataset / tool" "wall s" "CPU s" "peak MiB" "B/file" "/peer" "/read" "/walk" "/mem" "dups" "note"
}

print_dataset_line() {
    local name=$1
    printf '%s: %s files, %s MiB, %s duplicates expected\n' "$name" \
        "$(manifest_value "$name" files)" \
        "$(awk -v b="$(tree_bytes "$name")" 'BEGIN { printf "%.0f", b / 1048576 }')" \
        "$(expected_duplicates "$name")"
}

# A loud mark when KEY's duplicate count differs from the manifest of TREE.
count_note() {
    local key=$1 tree=$2 expected
    expected=$(expected_duplicates "$tree")
    [[ ${dups[$key]} -eq $expected ]] && return
    printf '<<< DISAGREES: %s expected' "$expected"
}

growth_note() {
    [[ ${state[d2|zwirnel-cli]} == ok ]] || return 0
    printf '%s × the 2,000-file time (target ≤ 2.2)' "$(ratio "${wall[d2|doubled]}" "${wall[d2|zwirnel-cli]}")"
}

# The wall time of bound KIND (read or walk) that the tools of NAME are held against: the
# parallel one of a cold run. Empty when it did not finish.
bound() {
    local key=$1\|$2
    [[ $COLD == 1 ]] && key+=-parallel
    [[ ${state[$key]} == ok ]] && echo "${wall[$key]}"
}

# Files in the tree that row ROW of dataset NAME ran on.
files_of() {
    manifest_value "$([[ $1 == doubled ]] && echo "$doubled" || echo "$2")" files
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
        walk* | read*) ;;
        *)
            peer=$(ratio_to "$key" "$(best_peer "$name" wall)" wall)
            count=${dups[$key]}
            remark=$(count_note "$key" "$([[ $row == doubled ]] && echo "$doubled" || echo "$name")")
            ;;
    esac
    case $row in
        zwirnel-cli | zwirnel-cli-1)
            read=$(ratio_to "$key" "$(bound "$name" read)" wall)
            walk=$(ratio_to "$key" "$(bound "$name" walk)" wall)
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
    local per_file=-
    case $row in
        walk* | read*) ;;
        *) per_file=$(awk -v k="${kib[$key]}" -v n="$(files_of "$row" "$name")" 'BEGIN { printf "%.0f", k * 1024 / n }') ;;
    esac
    local line
    line=$(printf '%-28s %9.3f %8.2f %9.1f %7s %6s %6s %6s %6s %7s  %s' "$label" "${wall[$key]}" "${cpu[$key]}" \
        "$(awk -v k="${kib[$key]}" 'BEGIN { print k / 1024 }')" "$per_file" "$peer" "$read" "$walk" "$mem" "$count" \
        "$remark")
    printf '%s\n' "${line%"${line##*[! ]}"}"
}

print_table() {
    local name one runs
    print_header
    for name in "${datasets[@]}"; do
        print_dataset_line "$name"
        dataset_runs "$name"
        for one in "${runs[@]}"; do
            one=${one%% *}
            print_row "$name" "${one#*|}"
        done
    done
}

# ---------------------------------------------------------------- main

main() {
    RUNS=${RUNS:-3}
    TIMEOUT=${TIMEOUT:-600}
    COLD=${COLD:-0}
    parse_datasets "$@"
    check_settings
    local data_setting=${ZWIRNEL_BENCH_DATA:-/var/tmp/zwirnel-bench}
    mkdir -p "$data_setting"
    data=$(cd "$data_setting" && pwd)
    make_datasets=$(realpath -m "${ZWIRNEL_MAKE_DATASETS:-$project/../shared/bench/make-datasets.sh}")

    scratch=$(mktemp -d /tmp/zwirnel-compare.XXXXXX)
    trap 'rm -rf "$scratch"' EXIT
    cd "$scratch"

    if [[ $COLD == 1 ]] && ! drop_cache; then
        note "compare.sh: the page cache cannot be dropped here (it takes root): cold runs skipped"
        exit 0
    fi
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
