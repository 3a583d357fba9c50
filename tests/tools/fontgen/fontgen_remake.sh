#!/usr/bin/env bash
# Remakes the five font pictures with the given fontgen into a scratch folder and compares them
# byte for byte with the committed ones (same faces and FreeType give the same bytes).
set -euo pipefail
fontgen=$1
out=$2
root="$(cd "$(dirname "$0")/../../.." && pwd)"
rm -rf "$out"
ZAN_FONTGEN="$fontgen" ZAN_FONTS_OUT="$out" bash "$root/scripts/make-fonts.sh" >/dev/null
status=0
for f in arial magik swirlfont jungle oldcaps; do
  if ! cmp -s "$out/$f.bmp" "$root/assets/$f.bmp"; then
    echo "fontgen_remake: $f.bmp differs from the committed picture"
    status=1
  fi
done
exit $status
