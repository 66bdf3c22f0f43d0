#!/usr/bin/env python3
"""moc run once over several headers writes, for each class, exactly what moc
writes when run over the class's own header: the method argument types it
registers (which moc learns from the headers included), the headers it asks
to include.

usage: moc_together_test.py MOC AUTOGEN_INFO HEADER... [-- AUTOGEN_INFO HEADER...]
(each group: a target's automoc settings and some of its headers)
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from moc_together import moc_arguments  # noqa: E402


def body(text):
    start = text.find("QT_BEGIN_MOC_NAMESPACE")
    end = text.rfind("QT_END_MOC_NAMESPACE")
    if start < 0 or end < start:
        return None
    inner = text[start + len("QT_BEGIN_MOC_NAMESPACE"):end]
    inner = inner.replace("QT_WARNING_PUSH\nQT_WARNING_DISABLE_DEPRECATED\n", "").replace("QT_WARNING_POP\n", "")
    return inner.strip()


def main(argv):
    moc, groups, group = argv[1], [], []
    for a in argv[2:] + ["--"]:
        if a == "--":
            if group:
                groups.append(group)
            group = []
        else:
            group.append(a)
    failures = sum(check(moc, g[0], g[1:]) for g in groups)
    return 1 if failures else 0


def check(moc, info_path, headers):
    with open(info_path, encoding="utf-8") as f:
        info = json.load(f)
    args = moc_arguments(info)
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        together = os.path.join(scratch, "moc_together.inc")
        rc = subprocess.run([sys.executable, os.path.join(HERE, "moc_together.py"), moc, info_path,
                             os.path.join(scratch, "together.h"), together] + headers).returncode
        if rc != 0:
            print("moc over the headers together failed")
            return 1
        with open(together, encoding="utf-8") as f:
            combined = f.read()
        combined_body = body(combined)
        for header in headers:
            alone = subprocess.run([moc] + args + [header], capture_output=True, text=True)
            if alone.returncode != 0:
                print("moc failed on", header)
                failures += 1
                continue
            own = body(alone.stdout)
            if not own or own not in combined_body:
                print("moc over the headers together wrote other code for", header)
                failures += 1
            # What moc includes for a header (Q_MOC_INCLUDE) must reach the
            # file that compiles the output together.
            for line in alone.stdout.splitlines():
                if line.startswith("#include <") and line not in combined:
                    print("missing from the output together:", line, "(for %s)" % header)
                    failures += 1
    print("%d headers, %d failures" % (len(headers), failures))
    return failures


if __name__ == "__main__":
    sys.exit(main(sys.argv))
