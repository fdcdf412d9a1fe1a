#!/usr/bin/env bash
# Installs a Windows build into OUT_DIR/dist, strips every program and library there, and
# makes from that one folder both OUT_DIR/Zwirnel-VERSION-win64.zip and the installer
# OUT_DIR/Zwirnel-VERSION-win64-setup.exe, whose uninstaller removes exactly dist's files.
# Usage: pack.sh BUILD_DIR OUT_DIR VERSION STRIP_PROGRAM
set -euo pipefail
build=${1:?usage: pack.sh BUILD_DIR OUT_DIR VERSION STRIP_PROGRAM} out=${2:?} version=${3:?} strip=${4:?}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
dist=$out/dist
name=Zwirnel-$version-win64

rm -rf "$dist"
cmake --install "$build" --prefix "$dist" >/dev/null
find "$dist" \( -name '*.exe' -o -name '*.dll' \) -exec "$strip" {} +

# The uninstaller's list is written from dist, as NSIS commands. Names are taken only in a
# form that needs no quoting there, so that none can change what a command does.
files=$(cd "$dist" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
folders=$(cd "$dist" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r)
if printf '%s\n' "$files" "$folders" | grep -v '^[A-Za-z0-9._/-]*$' >&2; then
    echo "pack.sh: names the installer cannot take as they are (above)" >&2
    exit 1
fi
uninstall_list=$out/$name-uninstall.nsh
# shellcheck disable=SC2016  # $INSTDIR is the installer's, not the shell's
{
    sed 's|/|\\|g; s|.*|Delete "$INSTDIR\\&"|' <<<"$files"
    [[ -z $folders ]] || sed 's|/|\\|g; s|.*|RMDir "$INSTDIR\\&"|' <<<"$folders"
} >"$uninstall_list"

rm -f "$out/$name.zip"
(cd "$dist" && zip -q -r -X "$out/$name.zip" .)

makensis -V2 -DVERSION="$version" -DDIST="$dist" -DUNINSTALL_LIST="$uninstall_list" \
    -DOUTFILE="$out/$name-setup.exe" "$here/zwirnel.nsi"
echo "$out/$name.zip"
echo "$out/$name-setup.exe"
