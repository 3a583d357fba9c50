#!/usr/bin/env bash
# Runs one example without a window for a fixed number of frames in a folder of its own that
# holds the font pictures, and compares the last frame with a reference picture.
#   run_example.sh PROGRAM FONT_DIR WORK_DIR REFERENCE FRAMES [own]
# A program on zan's shell runs through zan::headless's entry (ZAN_HEADLESS_FRAMES,
# ZAN_HEADLESS_SHOT); one with its own loop ("own": own_loop, overlay) takes --frames and --shot
# itself.
# A differing frame is kept in WORK_DIR for a look.
set -euo pipefail
program=$1 fonts=$2 work=$3 reference=$4 frames=$5 kind=${6:-shell}

rm -rf "$work"
mkdir -p "$work"
cp "$fonts"/*.bmp "$work"/
cd "$work"
shot=frame.png
if [ "$kind" = own ]; then
  "$program" --frames "$frames" --shot "$shot"
else
  ZAN_HEADLESS_FRAMES=$frames ZAN_HEADLESS_SHOT=$shot "$program"
fi
# No failure was written to the log (failure lines read "module - Class::method(): ...").
if [ -f debug.txt ] && grep -q ' - ' debug.txt; then
  echo "run_example: $(basename "$program") wrote failures to its log:" >&2
  cat debug.txt >&2
  exit 1
fi
if ! cmp -s "$shot" "$reference"; then
  echo "run_example: frame $frames of $(basename "$program") differs from $reference" >&2
  echo "run_example: the frame is $work/$shot" >&2
  exit 1
fi
echo "run_example: $(basename "$program"): frame $frames matches $(basename "$reference")"
