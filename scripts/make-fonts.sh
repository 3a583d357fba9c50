#!/usr/bin/env bash
# Remakes the five font pictures in assets/ from Debian's font packages with the fontgen tool:
# installs what is missing (scripts/setup.sh), builds fontgen, writes assets/*.bmp, each with the
# 224 cells of codes 32 to 255 (ASCII, then Windows-1252).
# ZAN_FONTGEN_BUILD: build folder (default build). ZAN_FONTGEN: an already built fontgen to use
# instead (then nothing is installed or built). ZAN_FONTS_OUT: folder to write to (default assets).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "${ZAN_FONTGEN:-}" ]; then
  FONTGEN=$ZAN_FONTGEN
else
  bash scripts/setup.sh
  BUILD=${ZAN_FONTGEN_BUILD:-build}
  cmake -S . -B "$BUILD" >/dev/null
  cmake --build "$BUILD" --target fontgen -j"$(nproc)"
  FONTGEN="$BUILD/fontgen"
fi
OUT=${ZAN_FONTS_OUT:-assets}
mkdir -p "$OUT"

TT=/usr/share/fonts/truetype
OT=/usr/share/fonts/opentype

# Body text: lines are set 20 pixels apart, so the cell is 17 pixels tall.
"$FONTGEN" --charset cp1252 --font "$TT/liberation2/LiberationSans-Regular.ttf" --height 17 \
  --top ffffff --bottom c0c8d8 --output "$OUT"/arial.bmp

# Title and menu font (blackletter): titles and menu entries are 50 to 60 pixels apart.
"$FONTGEN" --charset cp1252 --font "$TT/blankenburg/Blankenburg_UNZ1A.ttf" --height 46 \
  --top ffe080 --bottom c02010 --output "$OUT"/magik.bmp

# Script face: its strokes reach far past the advance, so cells hug the ink with one column
# of air instead of doubling the overhangs.
"$FONTGEN" --charset cp1252 --font "$OT/dancingscript/DancingScript-Bold.otf" --height 31 --fit-ink --spacing 1 \
  --top ffd0f0 --bottom 9040ff --output "$OUT"/swirlfont.bmp

# Playful display face.
"$FONTGEN" --charset cp1252 --font "$TT/leckerli-one/LeckerliOne-Regular.ttf" --height 31 \
  --top e8ff60 --bottom 20a040 --output "$OUT"/jungle.bmp

# Old-style capitals (lower case set as small capitals).
"$FONTGEN" --charset cp1252 --font "$TT/ebgaramond/EBGaramond12-AllSC.ttf" --height 31 \
  --top fff0c8 --bottom b07838 --output "$OUT"/oldcaps.bmp

echo "make-fonts: wrote arial.bmp magik.bmp swirlfont.bmp jungle.bmp oldcaps.bmp in $OUT"
