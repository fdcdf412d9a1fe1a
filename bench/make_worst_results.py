"""Writes result files of about MB megabytes into FOLDER, each shaped to cost the reader the
most memory for its size; used by result_file_memory.sh."""
import json
import sys

folder, megabytes = sys.argv[1], int(sys.argv[2])
size = megabytes * 1024 * 1024


def entry(number, directory="/"):
    return {"kind": 3, "name": "%x" % number, "dir": directory, "ext": "", "size": 0, "device": 0,
            "inode": 0, "mtimeNs": 0}


def write(name, tree, duplicates, **fields):
    document = {"format": "zwirnel-result", "version": 1, "roots": ["/"], "time": "2024-05-01T12:34:56Z",
                "filters": {"minSize": 0, "exclude": []}, "protectedFolders": [], "found": 0,
                "candidates": 0, "processed": 0, "elapsed": 0, "duplicates": duplicates,
                "duplicateBytes": 0, "tree": tree}
    document.update(fields)
    with open("%s/%s.json" % (folder, name), "w") as out:
        json.dump(document, out, separators=(",", ":"))


def entries_within(budget, directory="/"):
    one = len(json.dumps(entry(0xFFFFF, directory), separators=(",", ":"))) + 1
    return [entry(number, directory) for number in range(budget // one)]


every = entries_within(size)
write("one-set", [{"kind": 4, "name": "", "size": 0, "entries": every}], len(every))
sets = [{"kind": 4, "name": "", "size": 0, "entries": [e]} for e in entries_within(size * 2 // 3)]
write("a-set-each", sets, len(sets))
deep = "/" + ("d" * 250 + "/") * 260  # 65,261 bytes
long_dirs = entries_within(size, deep)
write("long-folders", [{"kind": 4, "name": "", "size": 0, "entries": long_dirs}], len(long_dirs))
write("empty-roots", [], 0, roots=[""] * (size // 3))
write("empty-protected", [], 0, protectedFolders=[""] * (size // 3))
