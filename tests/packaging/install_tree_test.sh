#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks that exactly the expected files
# land there, that the desktop entry, metainfo and manual pages are valid and that the
# installed zwirnel-cli runs.
# Usage: install_tree_test.sh BUILD_DIR EXPECTED_FILES VERSION
set -euo pipefail
build=$1 expected=$2 version=$3
source "$(dirname "$0")/small_scan.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

if ! diff -u "$expected" <(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); then
    echo "the install holds other files than $expected (- expected, + installed)" >&2
    exit 1
fi

desktop-file-validate "$root/usr/share/applications/zwirnel.desktop"
appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null
for page in "$root"/usr/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    if [[ -n $warnings ]]; then
        echo "$page: $warnings" >&2
        exit 1
    fi
done

cli=$root/usr/bin/zwirnel-cli
[[ $("$cli" --version) == "zwirnel-cli $version" ]] || { echo "$cli --version: wrong answer" >&2; exit 1; }
small_scan "$cli" "$work/scan"
echo "install into DESTDIR: ok"
