#!/usr/bin/env python3
"""Runs Qt's moc, or writes again what an earlier run wrote for the same input.

ccache serves the compiler's part of a build in a fresh clone, but CMake's
automatic moc step runs moc again over every header of every library, and
each run parses the Qt and standard headers the header includes: in a fresh
clone that is most of a warm build. This wrapper keeps moc's output (the
generated file, its dependency file and what moc printed) in a cache folder,
in the way ccache's direct mode does:

- the key is moc's arguments and the content of the header it reads, with
  the checkout's and the build folder's paths written as placeholders, so that
  another clone finds the same entry;
- an entry is used only if every file moc read for it (the dependency file's
  list) is unchanged: the checkout's and the build folder's files by content,
  installed headers by size, time and inode (a package upgrade rewrites them);
- a run whose moc fails, or that writes no dependency file, is not kept.

usage: moc_cache.py MOC SOURCE_DIR BINARY_DIR [moc arguments...]
The cache folder is KELVARA_MOC_CACHE, else $XDG_CACHE_HOME/kelvara-moc
(~/.cache/kelvara-moc); KELVARA_MOC_CACHE=off runs moc every time.
"""
import hashlib
import json
import os
import random
import subprocess
import sys
import tempfile
import time

FORMAT = b"kelvara-moc-cache 1\0"
KEEP_ENTRIES = 6        # dependency sets remembered per key
PRUNE_AFTER_DAYS = 30   # entries not used for this long are removed


def run_moc(moc, args):
    return subprocess.run([moc] + args).returncode


class Paths:
    """Writes the checkout's and the build folder's paths as placeholders and back."""

    def __init__(self, source, binary):
        # The build folder usually lies inside the checkout: the longer path
        # goes first so that it keeps its own placeholder.
        pairs = [(os.path.realpath(binary), "@KELVARA_BINARY_DIR@"),
                 (os.path.realpath(source), "@KELVARA_SOURCE_DIR@")]
        if source != os.path.realpath(source):
            pairs.append((binary, "@KELVARA_BINARY_DIR@"))
            pairs.append((source, "@KELVARA_SOURCE_DIR@"))
        self.pairs = sorted(pairs, key=lambda p: -len(p[0]))

    def fold(self, text):
        for path, mark in self.pairs:
            text = text.replace(path, mark)
        return text

    def unfold(self, text):
        for path, mark in self.pairs:
            text = text.replace(mark, path)
        return text

    def inside(self, path):
        return any(path.startswith(p + "/") for p, _ in self.pairs)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def write_atomically(path, data):
    folder = os.path.dirname(path) or "."
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=folder, prefix=".moc-cache-")
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
    except BaseException:
        try:
            os.unlink(tmp)
        except OSError:
            pass
        raise


def file_stamp(path, paths):
    """What an entry remembers of a file moc read, or None if it is gone."""
    try:
        if paths.inside(path):
            return hashlib.sha256(read_bytes(path)).hexdigest()
        st = os.stat(path)
        return "stat:%d:%d:%d" % (st.st_size, st.st_mtime_ns, st.st_ino)
    except OSError:
        return None


def parse_depfile(text):
    """The files of a Make-style dependency file, its rule name left out."""
    body = text.split(":", 1)[1] if ":" in text else ""
    names, current, escaped = [], [], False
    for ch in body.replace("\\\n", " "):
        if escaped:
            current.append(ch)
            escaped = False
        elif ch == "\\":
            escaped = True
        elif ch.isspace():
            if current:
                names.append("".join(current))
                current = []
        else:
            current.append(ch)
    if current:
        names.append("".join(current))
    return names


def main(argv):
    if len(argv) < 4:
        sys.stderr.write("usage: moc_cache.py MOC SOURCE_DIR BINARY_DIR [moc arguments...]\n")
        return 2
    moc, source, binary, args = argv[1], argv[2], argv[3], argv[4:]
    folder = os.environ.get("KELVARA_MOC_CACHE")
    if folder == "off":
        return run_moc(moc, args)
    if not folder:
        folder = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"),
                              "kelvara-moc")

    output = depfile = None
    wants_depfile = False
    inputs = []
    i = 0
    while i < len(args):
        a = args[i]
        if a == "-o" and i + 1 < len(args):
            output = args[i + 1]
            i += 1
        elif a == "--dep-file-path" and i + 1 < len(args):
            depfile = args[i + 1]
            i += 1
        elif a == "--output-dep-file":
            wants_depfile = True
        elif a in ("-I", "-F", "-D", "-U", "-M", "-p", "-f", "-b", "--include",
                   "--compiler-flavor", "--dep-file-rule-name") and i + 1 < len(args):
            i += 1
        elif a.startswith("@") or not a.startswith("-"):
            inputs.append(a[1:] if a.startswith("@") else a)
        i += 1
    if output is None or not wants_depfile or not inputs:
        return run_moc(moc, args)
    if depfile is None:
        depfile = output + ".d"
    if not os.path.isabs(depfile):
        depfile = os.path.join(os.getcwd(), depfile)
    if not os.path.isabs(output):
        output = os.path.join(os.getcwd(), output)

    paths = Paths(source, binary)
    try:
        key = hashlib.sha256(FORMAT)
        st = os.stat(moc)
        key.update(("%s\0%d\0%d\0" % (moc, st.st_size, st.st_mtime_ns)).encode())
        key.update(paths.fold(os.getcwd()).encode() + b"\0")
        # moc names the header by its path from the output's folder: the same
        # in every clone only while the build folder sits at the same place
        # in the checkout.
        key.update(os.path.relpath(os.path.realpath(source), os.path.realpath(binary)).encode() + b"\0")
        for a in args:
            key.update(paths.fold(a).encode() + b"\0")
        for name in inputs:
            key.update(paths.fold(read_bytes(name).decode("utf-8", "surrogateescape"))
                       .encode("utf-8", "surrogateescape") + b"\0")
        key = key.hexdigest()
    except OSError:
        return run_moc(moc, args)

    manifest_path = os.path.join(folder, key[:2], key + ".json")
    try:
        entries = json.loads(read_bytes(manifest_path))
    except (OSError, ValueError):
        entries = []

    for entry in entries:
        if all(file_stamp(paths.unfold(name), paths) == stamp for name, stamp in entry["deps"]):
            blob_path = os.path.join(folder, entry["blob"][:2], entry["blob"] + ".blob")
            try:
                blob = json.loads(read_bytes(blob_path))
            except (OSError, ValueError):
                break
            write_atomically(output, paths.unfold(blob["output"]).encode("utf-8", "surrogateescape"))
            write_atomically(depfile, paths.unfold(blob["depfile"]).encode("utf-8", "surrogateescape"))
            if blob["stderr"]:
                sys.stderr.write(paths.unfold(blob["stderr"]))
            now = time.time()
            for used in (manifest_path, blob_path):
                try:
                    os.utime(used, (now, now))
                except OSError:
                    pass
            return 0

    result = subprocess.run([moc] + args, stderr=subprocess.PIPE)
    err = result.stderr.decode("utf-8", "surrogateescape")
    sys.stderr.write(err)
    if result.returncode != 0:
        return result.returncode
    try:
        generated = read_bytes(output).decode("utf-8", "surrogateescape")
        dependencies = read_bytes(depfile).decode("utf-8", "surrogateescape")
        deps = []
        for name in parse_depfile(dependencies):
            stamp = file_stamp(name, paths)
            if stamp is None:
                return 0
            deps.append([paths.fold(name), stamp])
        blob = json.dumps({"output": paths.fold(generated), "depfile": paths.fold(dependencies),
                           "stderr": paths.fold(err)}).encode("utf-8", "surrogateescape")
        blob_id = hashlib.sha256(blob).hexdigest()
        write_atomically(os.path.join(folder, blob_id[:2], blob_id + ".blob"), blob)
        entries = [e for e in entries if e["deps"] != deps][-(KEEP_ENTRIES - 1):]
        entries.append({"deps": deps, "blob": blob_id})
        write_atomically(manifest_path, json.dumps(entries).encode())
        if random.random() < 0.01:
            prune(folder)
    except (OSError, ValueError):
        pass  # moc's own result stands; only the cache entry is lost
    return 0


def prune(folder):
    limit = time.time() - PRUNE_AFTER_DAYS * 86400
    for sub in os.listdir(folder):
        subfolder = os.path.join(folder, sub)
        if not os.path.isdir(subfolder):
            continue
        for name in os.listdir(subfolder):
            path = os.path.join(subfolder, name)
            try:
                if os.stat(path).st_mtime < limit:
                    os.unlink(path)
            except OSError:
                pass


if __name__ == "__main__":
    sys.exit(main(sys.argv))
