#!/usr/bin/env python3
"""Prints the regular files below DIR that share their size with another file, NUL-separated.

These are the files a duplicate finder has to read; reading each of them once is the
read bound of a scan. Symbolic links are neither followed nor listed.
"""
import os
import sys


def regular_files(top):
    pending = [top]
    while pending:
        with os.scandir(pending.pop()) as entries:
            for entry in entries:
                if entry.is_dir(follow_symlinks=False):
                    pending.append(entry.path)
                elif entry.is_file(follow_symlinks=False):
                    yield entry.path, entry.stat(follow_symlinks=False).st_size


def main(top):
    by_size = {}
    for path, size in regular_files(top):
        by_size.setdefault(size, []).append(path)
    out = sys.stdout.buffer
    for paths in by_size.values():
        if len(paths) > 1:
            for path in paths:
                out.write(os.fsencode(path) + b"\0")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: same_size_files.py DIR")
    main(sys.argv[1])
