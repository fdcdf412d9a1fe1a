#!/usr/bin/env bash
# Runs one Windows program under Wine, in a prefix of its own outside the source tree, quietly
# and without Wine asking to install Mono or Gecko.
# Usage: run-under-wine.sh [--dll-folder FOLDER] PROGRAM [ARGUMENTS...]; the program then
# finds the libraries in FOLDER (a Linux path) as if they lay beside it.
set -euo pipefail
if [[ ${1:-} == --dll-folder ]]; then
    export WINEPATH="Z:${2//\//\\}${WINEPATH:+;$WINEPATH}"
    shift 2
fi
export WINEPREFIX="${ZWIRNEL_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zwirnel/wine-prefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
fi
exec wine "$@" 2> >(grep -v 'wine32 is missing\|multiarch\|dpkg --add-architecture\|apt-get install wine32' >&2)
