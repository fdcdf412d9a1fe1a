#!/usr/bin/env python3
"""Builds OUTDIR/d2-doubled: the same-size worst case with 4,000 instead of 2,000 files.

Every file holds 65,536 bytes: one shared 65,534-byte prefix, then its number in two
big-endian bytes, so no two files are equal and every pair differs only at its end.
Beside the tree it writes OUTDIR/d2-doubled.manifest.json, last, so that a tree cut
short by an interruption has no manifest and gets rebuilt.
"""
import hashlib
import json
import os
import shutil
import struct
import sys

NAME = "d2-doubled"
FILES = 4000
FILES_PER_DIR = 500
SIZE = 65536


def build(out):
    root = os.path.join(out, NAME)
    if os.path.exists(root):
        shutil.rmtree(root)
    prefix = hashlib.shake_128(b"zwirnel-d2-doubled").digest(SIZE - 2)
    for i in range(FILES):
        folder = os.path.join(root, "g%d" % (i // FILES_PER_DIR))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "f%04d.bin" % i), "wb") as f:
            f.write(prefix + struct.pack(">H", i))
    manifest = {
        "dataset": NAME,
        "files": FILES,
        "bytes": FILES * SIZE,
        "dirs": 1 + FILES // FILES_PER_DIR,
        "dup_sets": 0,
        "dup_files": 0,
        "files_sharing_size": FILES,
        "bytes_sharing_size": FILES * SIZE,
    }
    with open(os.path.join(out, NAME + ".manifest.json"), "w") as f:
        json.dump(manifest, f, indent=1)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_doubled_d2.py OUTDIR")
    build(sys.argv[1])
