#!/usr/bin/env python3
"""Checks cmake/moc_cache.py with a stand-in for moc that counts its runs.

The stand-in writes, like moc, an output naming the header by its path from
the output's folder and a dependency file listing the header and what it includes, and
fails for a header that says so. Each case runs the wrapper in a clone of
its own (another folder) over one cache folder.
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
WRAPPER = os.path.join(HERE, "moc_cache.py")

FAKE_MOC = r'''#!/usr/bin/env python3
import os, sys
args = sys.argv[1:]
out = args[args.index("-o") + 1]
header = args[-1]
with open(os.environ["FAKE_MOC_RUNS"], "a") as f:
    f.write(header + "\n")
text = open(header).read()
if "FAIL" in text:
    sys.stderr.write("moc: error in " + header + "\n")
    sys.exit(1)
deps = [header] + [os.path.join(os.path.dirname(header), line.split('"')[1])
                   for line in text.splitlines() if line.startswith("#include")]
body = "".join(open(d).read() for d in deps)
open(out, "w").write('#include "%s"\n// %s\n' % (os.path.relpath(header, os.path.dirname(out)),
                                                  body.replace("\n", " ")))
open(out + ".d", "w").write(out + ": " + " \\\n  ".join(deps) + "\n")
sys.stderr.write("note from moc\n")
'''


class Bed:
    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="moc-cache-test-")
        self.cache = os.path.join(self.root, "cache")
        self.runs = os.path.join(self.root, "runs")
        self.moc = os.path.join(self.root, "moc")
        with open(self.moc, "w") as f:
            f.write(FAKE_MOC)
        os.chmod(self.moc, 0o755)
        self.clones = 0

    def clone(self, files):
        self.clones += 1
        source = os.path.join(self.root, "clone%d" % self.clones)
        os.makedirs(os.path.join(source, "build"))
        for name, text in files.items():
            with open(os.path.join(source, name), "w") as f:
                f.write(text)
        return source

    def moc_runs(self):
        if not os.path.exists(self.runs):
            return 0
        with open(self.runs) as f:
            return len(f.read().splitlines())

    def run(self, source, header="widget.h", build_folder="build"):
        build = os.path.join(source, build_folder)
        os.makedirs(build, exist_ok=True)
        out = os.path.join(build, "moc_" + header + ".cpp")
        env = dict(os.environ, KELVARA_MOC_CACHE=self.cache, FAKE_MOC_RUNS=self.runs)
        result = subprocess.run(
            [sys.executable, WRAPPER, self.moc, source, build, "-I" + source, "-DQT_CORE_LIB",
             "-o", out, "--output-dep-file", os.path.join(source, header)],
            env=env, capture_output=True, text=True, cwd=build)
        output = open(out).read() if os.path.exists(out) else None
        depfile = open(out + ".d").read() if os.path.exists(out + ".d") else None
        return result.returncode, output, depfile, result.stderr


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def main():
    bed = Bed()
    try:
        files = {"widget.h": '#include "base.h"\nclass Widget {};\n', "base.h": "class Base {};\n"}
        # A first run runs moc; another clone of the same files is served
        # from the cache, with its own paths and what moc printed.
        first = bed.clone(files)
        code, output, depfile, err = bed.run(first)
        expect(code == 0 and bed.moc_runs() == 1, "the first run runs moc")
        second = bed.clone(files)
        code, output, depfile, err = bed.run(second)
        expect(code == 0 and bed.moc_runs() == 1, "another clone of the same files is served from the cache")
        expect(output.startswith('#include "../widget.h"'), "the output names the header from its own folder")
        expect(depfile.startswith(os.path.join(second, "build")) and first not in depfile,
               "the dependency file names this clone's files only")
        expect("note from moc" in err, "what moc printed is printed again")

        # A build folder at another place in the checkout is not served an
        # output whose path to the header leads elsewhere.
        deeper = bed.clone(files)
        code, output, _, _ = bed.run(deeper, build_folder=os.path.join("out", "release"))
        expect(code == 0 and bed.moc_runs() == 2, "a build folder at another depth runs moc")
        expect(output.startswith('#include "../../widget.h"'), "its output reaches the header")

        # An included file that changed, or the header itself, runs moc again;
        # going back to the old text is served again.
        changed = bed.clone(dict(files, **{"base.h": "class Base { int x; };\n"}))
        code, output, _, _ = bed.run(changed)
        expect(bed.moc_runs() == 3 and "int x;" in output, "a changed included file runs moc again")
        edited = bed.clone(dict(files, **{"widget.h": files["widget.h"] + "// edited\n"}))
        bed.run(edited)
        expect(bed.moc_runs() == 4, "a changed header runs moc again")
        back = bed.clone(files)
        code, output, _, _ = bed.run(back)
        expect(bed.moc_runs() == 4 and "int x;" not in output, "both versions of the included file are kept")

        # A failing moc fails the wrapper and leaves nothing to serve.
        failing = {"widget.h": "FAIL\n"}
        for _ in range(2):
            code, output, _, err = bed.run(bed.clone(failing))
            expect(code != 0 and "error in" in err, "a failing moc fails the wrapper")
        expect(bed.moc_runs() == 6, "a failed run is never served from the cache")

        # Switched off, moc runs every time.
        source = bed.clone(files)
        env = dict(os.environ, KELVARA_MOC_CACHE="off", FAKE_MOC_RUNS=bed.runs)
        build = os.path.join(source, "build")
        subprocess.run([sys.executable, WRAPPER, bed.moc, source, build, "-o",
                        os.path.join(build, "moc.cpp"), "--output-dep-file",
                        os.path.join(source, "widget.h")], env=env, check=True, cwd=build,
                       capture_output=True)
        expect(bed.moc_runs() == 7, "KELVARA_MOC_CACHE=off runs moc")
    finally:
        shutil.rmtree(bed.root)
    print("moc cache: all cases passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
