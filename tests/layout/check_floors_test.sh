#!/usr/bin/env bash
# The floor check itself: a small tree with one include going up a floor must fail and name
# that line; the same tree without it must pass.
set -uo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check_floors.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/zan/base" "$tree/src/zan/color" "$tree/src/zan/text" "$tree/tools"
printf '#include <zan/base/ZANText.h>\n' > "$tree/src/zan/color/colors.cpp"
printf '#include <zan/color/colors.h>\n#include <stdio.h>\n' > "$tree/src/zan/text/ZANFont.cpp"
printf '#include "frost/shell/console.h"\n' > "$tree/tools/tool.cpp"
if ! out=$(bash "$check" "$tree"); then echo "clean tree refused: $out"; exit 1; fi
printf '// note\n#include "zan/text/ZANFont.h"\n' > "$tree/src/zan/base/ZANText.cpp"
if out=$(bash "$check" "$tree"); then echo "upward include not caught: $out"; exit 1; fi
grep -q 'src/zan/base/ZANText.cpp:2: includes zan/text/ZANFont.h (base -> text)' <<<"$out" \
  || { echo "wrong report: $out"; exit 1; }
echo "check_floors_test: passed"
