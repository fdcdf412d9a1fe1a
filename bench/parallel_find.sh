#!/usr/bin/env bash
# Lists the sizes of every regular file below DIR with PROCS find processes at once: the
# walk bound of a cold tree when the disk serves many metadata reads in parallel. One find
# covers the top two levels; the folders two levels down are shared out among the others.
#
#   parallel_find.sh DIR PROCS
set -euo pipefail
[[ $# -eq 2 && $2 =~ ^[1-9][0-9]*$ ]] || {
    echo "usage: $0 DIR PROCS" >&2
    exit 2
}
dir=$1 procs=$2
find "$dir" -maxdepth 2 -type f -printf '%s\n' &
top=$!
# Start points handed to each find: few enough that the processes stay busy to the end.
find "$dir" -mindepth 2 -maxdepth 2 -type d -print0 |
    xargs -0 -r -P "$procs" -n 16 sh -c 'exec find "$@" -mindepth 1 -type f -printf "%s\n"' find
wait "$top"
