#!/usr/bin/env bash
# Fails when a layer includes one it must not see: the engine, the cleanup rules, the
# platform, the report, the settings store, the text forms and the CLI know nothing of the
# windows; only the platform layer knows its POSIX and Windows sides; the engine, the cleanup rules and
# the platform know nothing of Qt; the UTF-8 reading and the outcome type below them all
# include none of them.
set -uo pipefail
src=${1:?usage: include_graph.sh SRC_DIR}
cd "$src" || exit 2

faults=0
forbid() {
    local what=$1 pattern=$2
    shift 2
    local hits
    hits=$(grep -rnE --include='*.h' --include='*.cpp' "$pattern" "$@")
    if [[ -n $hits ]]; then
        printf '%s:\n%s\n' "$what" "$hits"
        faults=1
    fi
}

forbid "includes of the windows below them" '#include +"ui/' output common scan cleanup platform cli
forbid "includes of the POSIX side outside the platform layer" '#include +"platform/posix/' \
    --exclude-dir=platform .
forbid "includes of the Windows side outside the platform layer" '#include +"platform/win32/' \
    --exclude-dir=platform .
forbid "Qt in the engine, the cleanup rules, the platform layer, the result file or the UTF-8 reading" \
    '#include +<Q' scan cleanup platform output/result_file unicode outcome
forbid "includes of the layers above the UTF-8 reading and the outcome type" \
    '#include +"(platform|common|scan|cleanup|output|ui|cli)/' unicode outcome
exit $faults
