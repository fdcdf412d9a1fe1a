#!/usr/bin/env bash
# Fails unless the Windows zip unpacks to exactly the files of the dist folder it was made
# from, none missing, none added, each the same.
set -euo pipefail
packages=${1:?usage: zip_holds_dist_test.sh PACKAGES_DIR VERSION} version=${2:?}
zip=$packages/Zwirnel-$version-win64.zip

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
if ! diff -r "$packages/dist" "$work"; then
    echo "$zip does not hold exactly the files of $packages/dist" >&2
    exit 1
fi
echo "$(basename "$zip"): $(cd "$work" && find . -type f | wc -l) files, the same as dist"
