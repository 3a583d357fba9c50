#!/usr/bin/env bash
# Fails when a source file includes a header of a floor above its own.
#
# Floors, lowest first: base, platform, color, display, text, handler (the library, src/zan/...),
# then the program (src/frost/shell and src/frost/demo), then the tools. A file may include
# headers of its own floor and of the floors below it, never above; the library never includes
# the program. Each offending include is printed as file:line: include (floor a -> floor b).
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root" || exit 2

# Floor rank of a path (a source file or an include's target), or empty when it is not ours.
rank() {
  case "$1" in
    src/zan/base/*|zan/base/*) echo 0 ;;
    src/zan/platform/*|zan/platform/*|windows.h|ddraw.h) echo 1 ;;
    src/zan/color/*|zan/color/*) echo 2 ;;
    src/zan/display/*|zan/display/*) echo 3 ;;
    src/zan/text/*|zan/text/*) echo 4 ;;
    src/zan/handler/*|zan/handler/*) echo 5 ;;
    src/frost/*|frost/*) echo 6 ;;
    tools/*) echo 7 ;;
    *) echo "" ;;
  esac
}
names=(base platform color display text handler program tools)

status=0
checked=0
while IFS= read -r file; do
  from=$(rank "$file")
  [ -n "$from" ] || continue
  checked=$((checked + 1))
  while IFS= read -r hit; do
    line=${hit%%:*}
    target=$(sed -E 's/^[^#]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"${hit#*:}")
    to=$(rank "$target")
    [ -n "$to" ] || continue
    if [ "$to" -gt "$from" ]; then
      echo "$file:$line: includes $target (${names[$from]} -> ${names[$to]})"
      status=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file")
done < <(find src tools -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$checked" -eq 0 ]; then
  echo "check_floors: no source files found under $root"
  exit 2
fi
[ $status -eq 0 ] && echo "check_floors: $checked files, no include goes up a floor"
exit $status
