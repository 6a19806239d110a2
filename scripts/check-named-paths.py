#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Fails when a document or a comment points at something that is not in the tree: a relative
# link of a Markdown file, or a path of the repository named in a Markdown file's text or in a
# comment of a script or CMake file. A file moved or renamed then cannot leave its old name
# behind in the prose that describes it.
#
#   python3 scripts/check-named-paths.py [ROOT]     ROOT: the tree's root (the default: here)
#
# A path counts as the repository's when it begins with one of the tree's own top-level
# folders (calc/, ui/, scripts/ and the like; build/ and dist/, which builds make, are not
# among them). It may name a file without its extension (ui/MainForm for its .h and .cpp) and
# may hold placeholders: a part in capitals (scripts/TARGET/build.sh), <...> or a * glob.

import glob
import os
import re
import sys

# What builds and checkouts make, which no document can expect to find in a fresh clone.
MADE_FOLDERS = {"build", "dist", "node_modules", "__pycache__"}
SCRIPT_SUFFIXES = (".sh", ".py", ".cmake", ".sh.in", ".cmake.in")
LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
PLACEHOLDER = re.compile(r"[A-Z][A-Z0-9_-]*|<[^>]*>")


def tree_files(root):
    for folder, subfolders, files in os.walk(root):
        # A build tree may stand anywhere, as a package build's does: any folder CMake
        # has configured is one.
        subfolders[:] = sorted(s for s in subfolders
                               if not s.startswith(".") and s not in MADE_FOLDERS
                               and not os.path.exists(os.path.join(folder, s, "CMakeCache.txt")))
        for name in sorted(files):
            yield os.path.join(folder, name)


def top_folders(root):
    return sorted(e for e in os.listdir(root)
                  if os.path.isdir(os.path.join(root, e))
                  and not e.startswith(".") and e not in MADE_FOLDERS
                  and not os.path.exists(os.path.join(root, e, "CMakeCache.txt")))


def named_path_pattern(root):
    folders = "|".join(re.escape(f) for f in top_folders(root))
    # Not part of a longer path, an absolute one, a home folder's or a variable's.
    return re.compile(r"(?<![\w./~$%\\-])((?:" + folders + r")/[\w.*<>/+@-]*)")


def exists(root, path):
    path = path.rstrip("/")
    parts = [("*" if PLACEHOLDER.fullmatch(p) and not os.path.exists(
        os.path.join(root, *path.split("/")[:i + 1])) else re.sub(r"<[^>]*>", "*", p))
        for i, p in enumerate(path.split("/"))]
    pattern = os.path.join(root, *parts)
    return bool(glob.glob(pattern) or glob.glob(pattern + ".*"))


def comment_lines(path, text):
    """The comment lines of a script or CMake file, with their numbers."""
    for number, line in enumerate(text.splitlines(), 1):
        stripped = line.lstrip()
        if stripped.startswith("#") and not stripped.startswith("#!"):
            yield number, stripped


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else ".")
    named = named_path_pattern(root)
    problems = []
    for path in tree_files(root):
        relative = os.path.relpath(path, root)
        name = os.path.basename(path)
        markdown = name.endswith(".md")
        script = name.endswith(SCRIPT_SUFFIXES) or name == "CMakeLists.txt"
        if not (markdown or script):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        if markdown:
            lines = list(enumerate(text.splitlines(), 1))
            for number, line in lines:
                for target in LINK.findall(line):
                    if re.match(r"[A-Za-z][A-Za-z0-9+.-]*:", target) or target.startswith("#"):
                        continue
                    target = re.split(r"[#?]", target)[0]
                    if not os.path.exists(os.path.join(os.path.dirname(path), target)):
                        problems.append(f"{relative}:{number}: link to a missing {target}")
        else:
            lines = list(comment_lines(path, text))
        for number, line in lines:
            for match in named.findall(line):
                candidate = match.rstrip(".,:;)'\"`")
                if not exists(root, candidate):
                    problems.append(f"{relative}:{number}: names a missing {candidate}")
    for problem in dict.fromkeys(problems):  # a path both linked and named, told once
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
