#!/usr/bin/env python3
"""Rewrites every include and path that names a file moved since a commit.

    tools/follow-moves.py BASE [FILE ...]

Reads the renames between BASE and the working tree (git's rename detection) and, in the
given files (default: every tracked source, build file, script and doc),
replaces the old place of each moved file with the new one: `#include
"engine/Runtime.h"`, `src/engine/Runtime.cpp`, `engine/Runtime` in a comment
or a doc. A branch that still uses the old places after a merge is brought up
to date by running it again; a second run changes nothing. It prints the
files it rewrote: run clang-format on them to sort their includes again.
"""
import pathlib
import re
import subprocess
import sys

TEXT_SUFFIXES = {".h", ".cpp", ".md", ".txt", ".sh", ".py", ".cmake", ".supp"}
ROOTS = ("src/", "tests/", "bench/", "tools/")


def git(*args):
    return subprocess.run(["git", *args], check=True, capture_output=True, text=True).stdout


def stem(path):
    """A path without its extension: how includes, comments and docs name a class."""
    return re.sub(r"\.(h|cpp)$", "", path)


def renames(base):
    moves = {}
    for line in git("diff", "--name-status", "-M", base).splitlines():
        fields = line.split("\t")
        if fields[0].startswith("R") and len(fields) == 3:
            old, new = stem(fields[1]), stem(fields[2])
            if old != new:
                moves[old] = new
    return moves


def patterns(moves):
    """One (regex, replacement) per moved stem: `src/engine/X` for a source,
    also `engine/X` (as includes name it); a test by its whole path."""
    rules = []
    for old, new in sorted(moves.items(), key=lambda item: -len(item[0])):
        if old.startswith("src/") and new.startswith("src/"):
            old_name, new_name = old[len("src/"):], new[len("src/"):]
            regex = re.compile(r"(?<![\w/])(src/)?" + re.escape(old_name) + r"(?![\w/])")
            rules.append((regex, lambda m, n=new_name: (m.group(1) or "") + n))
        else:
            regex = re.compile(r"(?<![\w/])" + re.escape(old) + r"(?![\w/])")
            rules.append((regex, lambda m, n=new: n))
    return rules


def default_files():
    files = []
    for name in git("ls-files").splitlines():
        path = pathlib.Path(name)
        if name == "tools/follow-moves.py":
            continue  # its examples name old places
        if name.startswith(ROOTS) or "/" not in name:
            if path.suffix in TEXT_SUFFIXES or path.name == "CMakeLists.txt":
                files.append(name)
        elif name.startswith("docs/") and path.suffix == ".md":
            files.append(name)
    return files


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    rules = patterns(renames(sys.argv[1]))
    changed = 0
    for name in sys.argv[2:] or default_files():
        path = pathlib.Path(name)
        if not path.is_file():
            continue
        text = path.read_text(encoding="utf-8")
        new_text = text
        for regex, replacement in rules:
            new_text = regex.sub(replacement, new_text)
        if new_text != text:
            path.write_text(new_text, encoding="utf-8")
            changed += 1
            print(name)
    print(f"{changed} files rewritten", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
