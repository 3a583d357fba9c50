#!/usr/bin/env bash
# Every ```cpp block of a documentation page is a whole file: each is compiled (syntax and
# types, no linking) against the library's headers as a program sees them, with warnings as
# errors, so that the page cannot drift from the library.
#   compile_snippets.sh COMPILER PAGE WORK_DIR INCLUDE_DIR...
set -uo pipefail
compiler=$1 page=$2 work=$3
shift 3
includes=()
for dir in "$@"; do includes+=(-I "$dir"); done
rm -rf "$work" && mkdir -p "$work" || exit 1
awk -v dir="$work" '
  /^```cpp$/ { n++; file = sprintf("%s/snippet-%02d.cpp", dir, n); inside = 1; next }
  /^```$/ { inside = 0; next }
  inside { print > file }
' "$page"
count=$(ls "$work"/snippet-*.cpp 2>/dev/null | wc -l)
[ "$count" -gt 0 ] || { echo "compile_snippets: no cpp blocks in $page"; exit 1; }
status=0
for f in "$work"/snippet-*.cpp; do
  if ! "$compiler" -std=c++17 -fsyntax-only -Wall -Wextra -Werror "${includes[@]}" "$f" 2>"$f.err"; then
    echo "compile_snippets: $(basename "$f") of $page does not compile:"
    cat "$f.err"
    status=1
  fi
done
[ $status -eq 0 ] && echo "compile_snippets: $count snippets of $page compile"
exit $status
