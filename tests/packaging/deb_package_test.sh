#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get, uses the installed programs, removes
# the package again and checks that nothing of it is left. Changes the machine, so it only
# runs as root on a machine where zwirnel is not installed; otherwise it is skipped (77).
# Usage: deb_package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
source "$(dirname "$0")/small_scan.sh"

skip() {
    echo "skipped: $*"
    exit 77
}
[[ $(id -u) -eq 0 ]] || skip "installing a package needs root"
command -v apt-get >/dev/null && command -v dpkg >/dev/null || skip "no apt-get or dpkg here"
# Known to dpkg in any state but purged: installed, half-installed or with its settings left.
package_present() {
    local status
    status=$(dpkg-query -W -f='${db:Status-Status}' zwirnel 2>/dev/null) && [[ $status != not-installed ]]
}
if package_present; then
    skip "zwirnel is installed on this machine already, and the test would remove it"
fi

work=$(mktemp -d)
chmod 755 "$work"  # apt reads the package as its own user
installed=0
cleanup() {
    # Whatever failed, the machine must not keep the package or half of it.
    if ((installed)); then
        dpkg --purge zwirnel >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >/dev/null
package=$work/zwirnel_${version}_$(dpkg --print-architecture).deb
[[ -f $package ]] || { echo "cpack made no $package" >&2; exit 1; }
for field in Maintainer Description; do
    [[ -n $(dpkg-deb -f "$package" "$field") ]] || { echo "the package has no $field" >&2; exit 1; }
done
[[ $(dpkg-deb -f "$package" Section) == utils ]] || { echo "the package is not in section utils" >&2; exit 1; }
depends=$(dpkg-deb -f "$package" Depends)
[[ $depends == *libc6* && $depends == *libqt6widgets6* ]] || { echo "computed dependencies: $depends" >&2; exit 1; }

# The package's own files, as absolute paths; none may be there yet.
mapfile -t files < <(dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | sed 's|^\./|/|')
for file in "${files[@]}"; do
    [[ ! -e $file ]] || skip "$file is on this machine already"
done

installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$package" >/dev/null

[[ $(/usr/bin/zwirnel-cli --version) == "zwirnel-cli $version" ]] || { echo "zwirnel-cli --version: wrong answer" >&2; exit 1; }
small_scan /usr/bin/zwirnel-cli "$work/scan"
desktop-file-validate /usr/share/applications/zwirnel.desktop
[[ -x /usr/bin/zwirnel && -f /usr/share/icons/hicolor/48x48/apps/zwirnel.png ]] || { echo "the desktop program or its icon is missing" >&2; exit 1; }

DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq zwirnel >/dev/null
installed=0
if package_present; then
    echo "zwirnel is still installed after its removal" >&2
    exit 1
fi
for file in "${files[@]}"; do
    [[ ! -e $file ]] || { echo "$file is left after the package's removal" >&2; exit 1; }
done
echo "Debian package $(basename "$package"): installed, used and removed"
