#!/usr/bin/env python3
"""Runs moc once over all the headers of a target that need it.

moc reads every header a header includes, the Qt ones too, for each header
it is given: about half a second each, over more than three hundred
headers. Given the headers' text one after another in one file, it reads
what they include once, and writes the same code for each class as it
would have for the class's own header.

usage: moc_together.py MOC AUTOGEN_INFO TOGETHER_H OUTPUT HEADER...
MOC is moc or the caching wrapper; AUTOGEN_INFO is the target's automoc
settings (CMake's AutogenInfo.json), whose definitions, include folders and
predefined macros moc is given, as automoc gives them.
"""
import json
import os
import subprocess
import sys

from moc_cache import write_atomically


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    write_atomically(path, data)


def moc_arguments(info):
    """The definitions, include folders and predefined macros automoc gives moc."""
    args = ["-D" + d for d in info["MOC_DEFINITIONS"]]
    args += ["-I" + i for i in info["MOC_INCLUDES"]]
    args += info.get("MOC_OPTIONS", [])
    predefs = info.get("MOC_PREDEFS_FILE")
    if predefs:
        args += ["--include", predefs]
    return args


def main(argv):
    if len(argv) < 6:
        sys.stderr.write(__doc__)
        return 2
    moc, info_path, together, output = argv[1:5]
    headers = argv[5:]
    with open(info_path, encoding="utf-8") as f:
        info = json.load(f)
    text = []
    for header in headers:
        with open(header, "rb") as f:
            text.append(b"// " + header.encode() + b"\n" + f.read() + b"\n")
    write_if_changed(together, b"".join(text))
    raw = output + ".raw"
    args = moc_arguments(info) + ["--output-dep-file", "--dep-file-path", output + ".d", "--dep-file-rule-name", output,
             "-o", raw, together]
    result = subprocess.run([moc] + args).returncode
    if result != 0:
        return result
    # The file that compiles the output includes the headers themselves, not
    # their text together; what else moc includes (the headers their Qt
    # types ask for, Q_MOC_INCLUDE) stays.
    with open(raw, "rb") as f:
        lines = f.read().split(b"\n")
    own = b'"' + os.path.basename(together).encode() + b'"'
    kept = [line for line in lines if not (line.startswith(b"#include ") and line.endswith(own))]
    if len(kept) != len(lines) - 1:
        sys.stderr.write("moc_together.py: moc's output does not include %s once\n" % together)
        return 1
    write_if_changed(output, b"\n".join(kept))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
