#!/bin/sh
# Makes the seed archives of the ZIP fuzz target (tests/fuzz/fuzz_zip.cpp)
# with the tests' reference tool (Python's zipfile, and archives written
# record by record) and zip. The files are committed; run this again only to
# change them:  sh tests/io/data/make_zip_seeds.sh
set -eu
cd "$(dirname "$0")"
tool="python3 $PWD/zip_tool.py"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/Sub/deeper" zip
printf 'hello, archive\n' > "$tree/a.txt"
: > "$tree/empty.txt"
i=0
while [ $i -lt 40 ]; do printf 'the same line again, and again; ' >> "$tree/Sub/deeper/long.txt"; i=$((i + 1)); done
for kind in stored deflated zip64 comments empty; do $tool make $kind zip/$kind.zip "$tree"; done
$tool slip zip/slip.zip
for kind in shared-stored nested lying long-local; do $tool hostile $kind zip/$kind.zip; done
rm -f zip/zip-r.zip
(cd "$tree" && TZ=UTC touch -t 202001010000 a.txt empty.txt Sub Sub/deeper Sub/deeper/long.txt &&
    zip -q -X -r -9 - .) > zip/zip-r.zip
