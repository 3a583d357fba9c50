#!/usr/bin/env bash
# Runs the differential scene on the software DirectDraw in a fresh folder beside the font
# pictures and checks the run on its own (complete, stretches as the software rule says).
#   run_scene.sh SCENE COMPARE ASSET_DIR WORK_DIR [DEPTH]   DEPTH: 16 (default) or 32 bits
set -euo pipefail
scene=$1 compare=$2 assets=$3 work=$4 depth=${5:-16}
rm -rf "$work"
mkdir -p "$work"
cp "$assets"/arial.bmp "$assets"/oldcaps.bmp "$work"/
(cd "$work" && ZAN_SCENE_DEPTH=$depth "$scene")
"$compare" "$work"
