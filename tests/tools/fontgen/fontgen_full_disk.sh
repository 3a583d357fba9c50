#!/usr/bin/env bash
# fontgen on a full disk: the write of the new picture fails part way (a file size limit stands
# in for the full disk), fontgen says so and fails, and the old picture is still there, byte for
# byte, with no temporary file left beside it. Then, with room, the same output is replaced.
set -euo pipefail
fontgen=$1
face=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
old="$work/existing.bmp"
"$fontgen" --font "$face" --height 17 --output "$old"
cp "$old" "$work/before.bmp"

status=0
# 4 KB of room: the new picture (a bigger one) cannot be written whole.
if ( ulimit -f 4; trap '' XFSZ; "$fontgen" --font "$face" --height 40 --output "$old" ) \
    2>"$work/stderr.txt"; then
  echo "fontgen_full_disk: fontgen reported success on a full disk"
  status=1
fi
if ! grep -q "error writing $old" "$work/stderr.txt"; then
  echo "fontgen_full_disk: no message naming $old:"; cat "$work/stderr.txt"
  status=1
fi
if ! cmp -s "$old" "$work/before.bmp"; then
  echo "fontgen_full_disk: the old picture was changed"
  status=1
fi
left=$(find "$work" -name 'existing.bmp.*' | wc -l)
if [ "$left" != 0 ]; then
  echo "fontgen_full_disk: $left temporary file(s) left behind"
  status=1
fi

# With room the output is replaced, readable as a plain create would make it.
"$fontgen" --font "$face" --height 40 --output "$old"
if cmp -s "$old" "$work/before.bmp"; then
  echo "fontgen_full_disk: the picture was not replaced"
  status=1
fi
mode=$(stat -c %a "$old")
if [ "$mode" != "$(printf '%o' $(( 0666 & ~$(umask) )))" ]; then
  echo "fontgen_full_disk: mode $mode does not follow the umask $(umask)"
  status=1
fi
exit $status
