#!/usr/bin/env bash
# fontgen --check on the committed arial.bmp and on broken copies of it made with ImageMagick
# (in the forms ImageMagick writes: run-length bitmaps, PNG): a sound picture passes with its 224
# cells and a preview; each broken one exits 1 and names the problem cell by character and code;
# a missing file is named as such.
# Exits 77 (skipped) without ImageMagick.
set -uo pipefail
fontgen=$1
out=$2
root="$(cd "$(dirname "$0")/../../.." && pwd)"
arial="$root/assets/arial.bmp"
command -v convert >/dev/null || { echo "ImageMagick's convert is not installed"; exit 77; }
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1

status=0
# check NAME EXPECTED-STATUS PATTERN...: runs the check on NAME, wants the status and every
# pattern (extended regular expressions) in its report.
check() {
  local file=$1 want=$2
  shift 2
  "$fontgen" --check "$file" >report.txt 2>&1
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "fontgen_check: $file: exit status $got, wanted $want"; cat report.txt; status=1
  fi
  for pattern in "$@"; do
    if ! grep -Eq -- "$pattern" report.txt; then
      echo "fontgen_check: $file: no line matching: $pattern"; cat report.txt; status=1
    fi
  done
}

check "$arial" 0 "bitmap, 8 bits a pixel with a palette, uncompressed" "512 x [0-9]+ pixels" \
  "cell height 17, row pitch 32, 224 cells: codes 32 to 255" "code  65 'A' +width" \
  "code 233 'é' +width" "problems: none" "preview: arial-preview.png"
[ "$(head -c 4 arial-preview.png | od -An -c | tr -d ' ')" = "211PNG" ] ||
  { echo "fontgen_check: no PNG preview written"; status=1; }

# The first cell row's last separator (after 'S', code 83, at x 496) and the rest of its top line
# blacked out: the run reaches the right edge.
convert "$arial" -fill black -draw "line 496,1 511,1" unclosed.png
check unclosed.png 1 "PNG, 8-bit" "cell 'S' \(code 83\) at \(496, 1\): its run of 16 empty pixels reaches the right edge"

# A magenta pixel inside the cell of code 151 (the em dash, at x 59 on the third cell row).
convert "$arial" -fill magenta -draw "point 60,70" -type Palette BMP3:key.bmp
check key.bmp 1 "run-length 8-bit" "cell '—' \(code 151\) at \(59, 65\): 1 glyph pixels in the colour key"

# Column 1 marked 20 rows below the second cell row's top line (y 33): another cell height.
convert "$arial" -fill "#00ff00" -draw "point 1,53" taller.png
check taller.png 1 "column 1 is marked at \(1, 53\), a cell height of 20, but the font's cells are 17 high"

# The picture cut off in its last cell row: those cells run past the bottom edge.
convert "$arial" -crop 512x140+0+0 +repage cut.png
check cut.png 1 "cell '.' \(code [0-9]+\) at \([0-9]+, 129\): its 17 rows run past the picture's bottom edge"

# The separator between '%' (code 37, at x 39, 14 wide) and '&' blacked out: the scan is sound
# but finds 223 cells, every glyph from '&' on one code off; the merged cell is named.
convert "$arial" -fill black -draw "point 53,1" merged.png
check merged.png 1 "223 cells, but a font picture holds 96 .* or 224" "1 separator missing" \
  "cell '%' \(code 37\) at \(39, 1\): 26 pixels wide"

# No markers at all, a file that is no picture, and one that does not exist.
convert -size 40x40 xc:black BMP3:black.bmp
check black.bmp 1 "no height marker" "no cells"
echo "not a picture" >text.bmp
check text.bmp 1 "cannot be read" "neither a bitmap nor PNG"
check missing.bmp 1 "missing.bmp: cannot be read: no such file"
exit $status
