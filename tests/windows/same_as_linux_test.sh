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
trap 'rm -rf "$fixture" "$fixture".*.json' EXIT
windows_fixture="Z:${fixture//\//\\}"
# The sets of the whole fixture, without and with the folder sets; the files without a copy,
# copies between a and B only.
"$linux_cli" --json --quiet "$fixture" >"$fixture.linux.json"
"${runner[@]}" "$windows_cli" --json --quiet "$windows_fixture" >"$fixture.windows.json"
"$linux_cli" --json --quiet --folders "$fixture" >"$fixture.linux-folders.json"
"${runner[@]}" "$windows_cli" --json --quiet --folders "$windows_fixture" >"$fixture.windows-folders.json"
"$linux_cli" --json --quiet --unique --isolate "$fixture/a" "$fixture/B" >"$fixture.linux-unique.json"
"${runner[@]}" "$windows_cli" --json --quiet --unique --isolate "$windows_fixture\\a" \
    "$windows_fixture\\B" >"$fixture.windows-unique.json"

for kind in "" -folders -unique; do
python3 - "$fixture" "$fixture.linux$kind.json" "$fixture.windows$kind.json" "$kind" <<'PYTHON'
import json, sys

root, linux_file, windows_file, kind = sys.argv[1:]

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
    sys.exit("the fixture gave nothing to list at all")
folder_sets = sum(1 for node in linux["tree"] if node["kind"] == 6)
if (folder_sets > 0) != (kind == "-folders"):
    sys.exit("%d folder sets in the run \"%s\"" % (folder_sets, kind))
print("same result", kind, ":", len(linux["tree"]), "top-level nodes,", linux["duplicates"], "duplicates,",
      linux.get("uniqueFiles", 0), "files without a copy")
PYTHON
done
