#!/usr/bin/env python3
"""Prints a fingerprint of all that clang-tidy reads to check each source given, so that
scripts/lint can leave out a source whose fingerprint stands in the record of the last whole
lint that passed, .clang-tidy-passed: the same inputs give the same findings.

A fingerprint is a hash of the clang-tidy version, every .clang-tidy of the tree, the flags
the lint gives clang-tidy, the GCC installations (Clang takes the C++ headers of one of
them) and the compiler's version, and for each compile command of the source in the build's
compile_commands.json: the command, and the path and the contents of every file that the
build's own record of that compile (ninja -t deps) says it included, the system headers
among them. The tree's and the build's folders are written as names, in the commands and in
the headers the build writes, so that a clone elsewhere gets the same fingerprints. A file
that is gone is hashed as missing.

It prints no line for a source it cannot vouch for, which the lint then checks every time:
- one the build does not compile, or whose compile has no record of its includes, or takes
  words from a response file;
- one that includes a file whose name another file of the tree bears: a file added since
  the compile could come first on the include path, and the build's record would not know;
- one that includes a file of the tree which asks whether a header is there
  (__has_include), for the next one of a name, or which compiler reads it (Clang's macros
  and GCC's): there clang-tidy may read other files than the build's compiler did.

Usage: lint-inputs.py BUILD_DIR FLAGS SOURCE...   (from the top of the tree; FLAGS in one word)
Prints "FINGERPRINT SOURCE" for each source it vouches for.
"""
import glob
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

# What makes Clang and GCC read different files from the same lines.
COMPILER_ASKS = re.compile(rb"__has_include|include_next|__clang|__llvm|__GNUC|__VERSION__")


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def main():
    build, flags, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    top = os.getcwd()
    build = os.path.abspath(build)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as file:
        entries = json.load(file)

    tree = run("git", "ls-files", "-z", "--cached", "--others", "--exclude-standard").split("\0")
    tree = [os.path.join(top, name) for name in tree if name]
    by_name = {}
    for path in tree:
        by_name.setdefault(os.path.basename(path), set()).add(path)

    def named(path):  # the path as it would be in any clone
        return path.replace(build, "<build>").replace(top, "<top>")

    # The build's record of what each object's compile included.
    includes, target = {}, None
    for line in run("ninja", "-C", build, "-t", "deps").splitlines():
        if line.startswith("    ") and target is not None:
            includes[target].append(os.path.normpath(os.path.join(build, line[4:])))
        elif not line.startswith(" "):
            match = re.fullmatch(r"(.*): #deps \d+, deps mtime \d+ \((?:VALID|STALE)\)", line)
            target = match.group(1) if match else None
            if target is not None:
                includes[target] = []

    commands = {}
    for entry in entries:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        words = entry.get("arguments") or shlex.split(entry["command"])
        commands.setdefault(path, []).append((entry["directory"], words))

    digests = {}

    def digest(path):
        if path not in digests:
            try:
                with open(path, "rb") as file:
                    data = file.read()
                # A header that the build writes may hold the folders' paths.
                data = data.replace(os.fsencode(build), b"<build>")
                data = data.replace(os.fsencode(top), b"<top>")
                digests[path] = hashlib.sha256(data).hexdigest(), bool(COMPILER_ASKS.search(data))
            except OSError:
                digests[path] = ("missing", False)
        return digests[path]

    common = [run("clang-tidy", "--version"), flags]
    common = [line for line in "".join(common).splitlines() if "Host CPU" not in line]
    for path in sorted(path for path in tree if os.path.basename(path) == ".clang-tidy"):
        common += [named(path), digest(path)[0]]
    common += sorted(glob.glob("/usr/lib/gcc/*/*"))
    for compiler in sorted({words[0] for each in commands.values() for _, words in each}):
        common.append(run(compiler, "--version").splitlines()[0])

    def fingerprint(source):  # None where it cannot vouch for the source
        path = os.path.join(top, source)
        lines = common + [source]
        for directory, words in sorted(commands.get(path, [])):
            output = words[words.index("-o") + 1] if "-o" in words[:-1] else None
            target = output and os.path.relpath(os.path.join(directory, output), build)
            # A response file (@FILE) holds words of the command that this does not read.
            if target not in includes or any(word.startswith("@") for word in words):
                return None
            lines += [named(directory)] + [named(word) for word in words]
            for include in sorted(set(includes[target]), key=named):
                hashed, asks = digest(include)
                if include != path and by_name.get(os.path.basename(include), set()) - {include}:
                    return None
                if asks and include.startswith((top + os.sep, build + os.sep)):
                    return None
                lines += [named(include), hashed]
        return hashlib.sha256("\0".join(lines).encode()).hexdigest() if path in commands else None

    for source in sources:
        hashed = fingerprint(source)
        if hashed:
            print(hashed, source)


main()
