#!/usr/bin/env python3
"""Builds OUTDIR/copied-folders: one tree of 3,000 folders copied whole, as backups are.

    original/   16 top folders of 15 folders of 12 leaves each (3,136 folders), five
                files of 1 to 8 KiB in each leaf and two in each folder above
    copy1/      a copy of original, byte for byte
    copy2/      another such copy
    changed/    a copy with one byte changed in one file three folders down
    extra/      a copy with one more file three folders down

So original, copy1 and copy2 are one set of identical folders, and changed and extra hold
all but one of their folders in it. The content comes from a fixed seed, so every build is
the same. Beside the tree it writes OUTDIR/copied-folders.manifest.json, last, so that a
tree cut short by an interruption has no manifest and gets rebuilt.
"""
import json
import os
import random
import shutil
import sys

NAME = "copied-folders"
FANOUT = (16, 15, 12)
LEAF_FILES = 5
INNER_FILES = 2


def files_of(rng, count):
    return [("f%d.dat" % i, rng.randbytes(rng.randint(1024, 8192))) for i in range(count)]


def original_tree(rng):
    """(relative folder, [(name, bytes)]) for every folder, parents first."""
    tree = []
    for a in range(FANOUT[0]):
        top = "t%02d" % a
        tree.append((top, files_of(rng, INNER_FILES)))
        for b in range(FANOUT[1]):
            middle = os.path.join(top, "m%02d" % b)
            tree.append((middle, files_of(rng, INNER_FILES)))
            for c in range(FANOUT[2]):
                tree.append((os.path.join(middle, "l%02d" % c), files_of(rng, LEAF_FILES)))
    return tree


def write(root, tree):
    for folder, files in tree:
        path = os.path.join(root, folder)
        os.makedirs(path, exist_ok=True)
        for name, data in files:
            with open(os.path.join(path, name), "wb") as f:
                f.write(data)


def build(out):
    root = os.path.join(out, NAME)
    if os.path.exists(root):
        shutil.rmtree(root)
    tree = original_tree(random.Random(20240501))
    for copy in ("original", "copy1", "copy2", "changed", "extra"):
        write(os.path.join(root, copy), tree)
    deep = os.path.join(root, "changed", "t07", "m03", "l05", "f2.dat")
    with open(deep, "r+b") as f:
        first = f.read(1)
        f.seek(0)
        f.write(bytes([first[0] ^ 1]))
    with open(os.path.join(root, "extra", "t11", "m09", "l02", "added.txt"), "wb") as f:
        f.write(b"one file more\n")
    folders = sum(1 for _ in tree)
    manifest = {
        "dataset": NAME,
        "copies": 5,
        "folders_per_copy": folders,
        "files_per_copy": sum(len(files) for _, files in tree),
        "bytes_per_copy": sum(len(data) for _, files in tree for _, data in files),
    }
    with open(os.path.join(out, NAME + ".manifest.json"), "w") as f:
        json.dump(manifest, f, indent=1)
    return manifest


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_copied_folders.py OUTDIR")
    print(json.dumps(build(sys.argv[1])))
