#!/usr/bin/env bash
# Runs zwirnel-cli.exe (through the Wine runner) and the Linux zwirnel-cli on one fixture and
# fails unless both give the same sets, names, sizes and counts, with --folders also the same
# sets of identical folders. Wine's drive Z: is /.
set -euo pipefail
# The runner is a command with arguments of its own, so it comes last.
usage="usage: same_as_linux_test.sh LINUX_CLI WINDOWS_CLI RUNNER..."
linux_cli=${1?$usage}
windows_cli=${2:?$usage}
shift 2
runner=("${@:?$usage}")
if [[ -z $linux_cli || ! -x $linux_cli ]]; then
    echo "no Linux zwirnel-cli given (ZWIRNEL_LINUX_CLI)"
    exit 77
fi

fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir -p "$fixture/a/deep/er" "$fixture/B" "$fixture/ü ber" "$fixture/empty folder"
printf 'same' >"$fixture/a/one"
printf 'same' >"$fixture/B/two"
printf 'same' >"$fixture/ü ber/drei ä.txt"
printf 'samf' >"$fixture/a/deep/near miss"
head -c 100000 /dev/zero >"$fixture/a/deep/er/zeros.bin"
head -c 100000 /dev/zero >"$fixture/zeros.copy"
{ head -c 99999 /dev/zero; printf 'x'; } >"$fixture/zeros.last-byte"
: >"$fixture/a/empty"
: >"$fixture/B/empty.too"
printf 'alone' >"$fixture/alone"
ln "$fixture/alone" "$fixture/a/alone.link"
ln "$fixture/B/two" "$fixture/B/two.link"
for copy in "copy 1" "copy 2"; do
    mkdir -p "$fixture/$copy/sub ä"
    printf 'copied' >"$fixture/$copy/file"
    printf 'deeper' >"$fixture/$copy/sub ä/file ö"
done
trap 'rm -rf "$fixture" "$fixture.linux.json" "$fixture.windows.json"' EXIT

for options in "" --folders; do
    "$linux_cli" --json --quiet $options "$fixture" >"$fixture.linux.json"
    "${runner[@]}" "$windows_cli" --json --quiet $options "Z:${fixture//\//\\}" >"$fixture.windows.json"

python3 - "$fixture" "$fixture.linux.json" "$fixture.windows.json" "$options" <<'PYTHON'
import json, sys

root, linux_file, windows_file, options = sys.argv[1:]

def shape(path, prefix, separator):
    with open(path, encoding="utf-8") as f:
        result = json.load(f)
    def below(folder):
        assert folder.startswith(prefix), folder
        return folder[len(prefix):].replace(separator, "/")
    # Where a file lives and when the scan ran are the system's own; the rest must agree.
    local = ("device", "inode", "mtimeNs", "ctimeNs", "btimeNs")
    result["tree"] = [
        {**node, "entries": [{**{k: v for k, v in e.items() if k not in local}, "dir": below(e["dir"])}
                             for e in node["entries"]]}
        for node in result["tree"]
    ]
    result["roots"] = [below(folder) for folder in result["roots"]]
    for varying in ("elapsed", "time"):
        del result[varying]
    return result

linux = shape(linux_file, root + "/", "/")
windows = shape(windows_file, "Z:" + root.replace("/", "\\") + "\\", "\\")
if linux != windows:
    print("Linux:  ", json.dumps(linux, ensure_ascii=False, indent=1))
    print("Windows:", json.dumps(windows, ensure_ascii=False, indent=1))
    sys.exit(1)
if not linux["tree"]:
    sys.exit("the fixture gave no duplicates at all")
folder_sets = sum(1 for node in linux["tree"] if node["kind"] == 6)
if (folder_sets > 0) != (options == "--folders"):
    sys.exit("%d folder sets with options \"%s\"" % (folder_sets, options))
print("same result", options, ":", len(linux["tree"]), "top-level nodes,", linux["duplicates"], "duplicates")
PYTHON
done
