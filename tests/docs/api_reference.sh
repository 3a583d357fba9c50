#!/usr/bin/env bash
# The API reference builds without a warning: runs doxygen with the tree's docs/Doxyfile from the
# top of the tree, writing into OUTPUT (never into the tree's docs/api), and fails when doxygen
# fails or prints any warning or error (an undocumented public name, a doc command it does not
# know). With a header as third argument the reference is built from that header alone (with the
# first page), which is how api_reference_test.sh shows that the check fails when it should.
#   usage: api_reference.sh SOURCE_DIR OUTPUT [HEADER]
set -uo pipefail
src=$1
out=$2
header=${3:-}
mkdir -p "$out"
log="$out/doxygen.log"
cd "$src" || exit 1
{
  cat docs/Doxyfile
  echo "OUTPUT_DIRECTORY = $out"
  if [ -n "$header" ]; then echo "INPUT = docs/using-the-library.md $header"; fi
} | doxygen - >"$log" 2>&1
status=$?
problems=$(grep -c 'warning:\|error:' "$log")
if [ "$status" -ne 0 ] || [ "$problems" -ne 0 ]; then
  grep 'warning:\|error:' "$log"
  echo "api reference: doxygen exited $status with $problems warnings or errors (log: $log)"
  exit 1
fi
echo "api reference: no warnings ($out/html/index.html)"
