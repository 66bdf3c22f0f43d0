#!/bin/sh
# Checks cmake/ccache_compile.sh with the real clang and ccache: the same
# precompiled header built in two clones (folders of different lengths) gets
# the same checksum, so a file
# that includes it is served by the cache in the second clone, whose own
# precompiled header names only its own files; a header that differs gets
# another checksum, and a file over it is compiled again. No miss runs the
# preprocessor before compiling.
#
# usage: ccache_compile_test.sh CCACHE CLANG
set -eu
ccache=$1
compiler=$2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export CCACHE_DIR="$scratch/cache" CCACHE_STATSLOG="$scratch/stats"
export CCACHE_DEBUG=1 CCACHE_DEBUGDIR="$scratch/debug"
unset CCACHE_DISABLE

ext=pch
# As CMake names a precompiled header to clang.
use() { echo "-Xclang -include-pch -Xclang $1.pch -Xclang -include -Xclang $1"; }

clone() {  # folder, header text: a checkout with its build folder
  mkdir -p "$1/build"
  # The header in the build folder, as CMake writes the one it precompiles.
  printf '%s\n' "$2" > "$1/build/pre.h"
  printf 'int main() { return twice(21) == 42 ? 0 : 1; }\n' > "$1/main.cpp"
  # From the build folder, as the build runs them.
  (cd "$1/build" &&
    "$here/ccache_compile.sh" "$1" "$1/build" "$ccache" "$compiler" -std=c++20 -Xclang -fno-pch-timestamp \
      -MD -x c++-header "$1/build/pre.h" -o "$1/build/pre.h.$ext" &&
    # shellcheck disable=SC2046
    "$here/ccache_compile.sh" "$1" "$1/build" "$ccache" "$compiler" -std=c++20 $(use "$1/build/pre.h") \
      -MD -c "$1/main.cpp" -o "$1/build/main.o")
}
hits() { "$ccache" --show-log-stats -v | awk '/^ *Hits:/ { print $2; exit }'; }
fail() { echo "FAIL: $*"; exit 1; }

text='#pragma once
#include <vector>
inline int twice(int n) { return int(std::vector<int>(2, n).size()) * n; }'
clone "$scratch/a" "$text"
[ -s "$scratch/a/build/pre.h.$ext.sum" ] || fail "no checksum beside the precompiled header"
before=$(hits)
clone "$scratch/another-clone" "$text"
cmp -s "$scratch/a/build/pre.h.$ext.sum" "$scratch/another-clone/build/pre.h.$ext.sum" ||
  fail "the same header in another clone has another checksum"
[ "$(hits)" -ge $((before + 1)) ] || fail "the file over the header was not served in the second clone"
# The header served from the first clone named that clone's files: the
# second clone's own names only its own, and still builds once the first
# clone is gone.
grep -qaF "$scratch/a/" "$scratch/another-clone/build/pre.h.$ext" &&
  fail "the second clone's precompiled header names the first clone's files"
rm -rf "$scratch/a"
printf 'int other() { return twice(2); }\n' > "$scratch/another-clone/other.cpp"
# shellcheck disable=SC2046
(cd "$scratch/another-clone/build" &&
  "$here/ccache_compile.sh" "$scratch/another-clone" "$scratch/another-clone/build" "$ccache" "$compiler" \
    -std=c++20 $(use "$scratch/another-clone/build/pre.h") -MD -c "$scratch/another-clone/other.cpp" -o other.o) ||
  fail "a file over the header does not build once the first clone is gone"

before=$(hits)
clone "$scratch/b" '#pragma once
#include <vector>
inline int twice(int n) { return 2 * n; }'
cmp -s "$scratch/another-clone/build/pre.h.$ext.sum" "$scratch/b/build/pre.h.$ext.sum" &&
  fail "another header has the same checksum"
[ "$(hits)" -eq "$before" ] || fail "a file over another header was served from the cache"
[ -d "$scratch/debug" ] || fail "ccache wrote no log"
grep -rqF 'Running preprocessor' "$scratch/debug" && fail "a miss ran the preprocessor before compiling"
echo "ok"
