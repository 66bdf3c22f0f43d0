#!/bin/sh
# Runs one compilation through ccache, with paths under the source folder
# hashed relative to it (a clone elsewhere hits the same entries).
#
# A precompiled header of clang's names the source and build folders'
# absolute paths and holds hashes of them, so each clone's differs from
# another's, and ccache, which hashes it into the key of every file that
# includes it, would miss on all of them. Beside each one this writes a
# checksum of what makes it, which ccache hashes instead
# (pch_external_checksum): the compiler, its arguments and the header's
# preprocessed text, with the two folders' paths taken out. The same header
# in another clone gives the same checksum, a change of any input another.
# (GCC's are left alone: ccache serves them as they are.)
#
# usage: ccache_compile.sh SOURCE_DIR BUILD_DIR CCACHE COMPILER ARGS...
src=$1
bin=$2
ccache=$3
shift 3
export CCACHE_BASEDIR="$src" CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1 CCACHE_PCH_EXTSUM=true
# On a miss ccache would first run the preprocessor over the file to hash its
# text (0.2 to 1 s a file, about a tenth of a cold build's CPU time), then
# compile it. The depend mode compiles at once and keys the entry
# on the headers the compiler's dependency list names, as a hit is looked up
# anyway; the build asks for that list (-MD) on every compilation.
export CCACHE_DEPEND=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

# ccache makes the paths of the arguments relative, but not those handed to
# clang through -Xclang (the precompiled header and its header, named under
# the build folder, where the compilation runs): those are made relative
# here. The precompiled header this compilation writes, if any, is noted.
header=
previous=
count=$#
for arg in "$@"; do
  if [ "$previous" = "-o" ]; then
    case $arg in *.pch) header=$arg ;; esac
  fi
  if [ "$previous" = "-Xclang" ] && [ "$PWD" = "$bin" ]; then
    case $arg in "$bin"/*) arg=${arg#"$bin"/} ;; esac
  fi
  set -- "$@" "$arg"
  previous=$arg
done
shift "$count"
# A checksum left from an earlier header must never stand for a new one.
[ -z "$header" ] || rm -f "$header.sum"

"$ccache" "$@" || exit

if [ -n "$header" ]; then
  # A precompiled header names the files it was made from by their absolute
  # paths, and clang reads them again on every use: one served from another
  # clone's compilation would send this build to that clone's files (missing
  # once it is removed, or changed since). Such a header is compiled again
  # here, and the cache keeps this one.
  case $header in /*) made=${header%.pch} ;; *) made=$PWD/${header%.pch} ;; esac
  if ! perl -0777 -ne 'BEGIN { $made = shift } exit(index($_, "\0$made\0") < 0)' "$made" "$header"; then
    CCACHE_RECACHE=1 "$ccache" "$@" || exit
  fi
  compiler=$1
  shift
  # The same arguments without the output and without the order to write a
  # precompiled header (which would win over -E), to preprocess.
  count=$#
  skip=
  held=
  for arg in "$@"; do
    if [ -n "$skip" ]; then skip=
    elif [ "$arg" = "-o" ]; then skip=1
    elif [ -n "$held" ]; then
      held=
      [ "$arg" = "-emit-pch" ] || set -- "$@" -Xclang "$arg"
    elif [ "$arg" = "-Xclang" ]; then held=1
    else set -- "$@" "$arg"
    fi
  done
  shift "$count"
  # Without a checksum (the text could not be had) ccache hashes the header.
  inputs="$header.inputs.tmp"
  if { "$compiler" --version && printf '%s\n' "$@" && "$compiler" "$@" -E -o -; } > "$inputs"; then
    perl -pe 'BEGIN { ($bin, $src) = (shift, shift) } s/\Q$bin\E/<build>/g; s/\Q$src\E/<source>/g' \
      "$bin" "$src" "$inputs" | sha256sum > "$header.sum.tmp" && mv "$header.sum.tmp" "$header.sum"
  fi
  rm -f "$inputs"
fi
