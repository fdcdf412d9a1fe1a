#!/usr/bin/env bash
# Runs one Windows program under Wine, in a prefix of its own outside the source tree, quietly
# and without Wine asking to install Mono or Gecko.
set -euo pipefail
export WINEPREFIX="${ZWIRNEL_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zwirnel/wine-prefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
fi
exec wine "$@" 2> >(grep -v 'wine32 is missing\|multiarch\|dpkg --add-architecture\|apt-get install wine32' >&2)
