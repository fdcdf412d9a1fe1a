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
# Debian keeps Wine's own fonts (Tahoma, the Windows dialog font) where this Wine does not
# look; without them every window takes whatever font happens to come first.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
if [[ -d /usr/share/wine/fonts && ! -e $fonts/tahoma.ttf ]]; then
    ln -sf /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || true
fi
exec wine "$@" 2> >(grep -v 'wine32 is missing\|multiarch\|dpkg --add-architecture\|apt-get install wine32' >&2)
