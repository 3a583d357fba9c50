#!/usr/bin/env bash
# Runs the differential scene on the software DirectDraw in a fresh folder beside the font
# pictures and checks the run on its own (complete, stretches as the software rule says).
#   run_scene.sh SCENE COMPARE ASSET_DIR WORK_DIR
set -euo pipefail
scene=$1 compare=$2 assets=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
cp "$assets"/arial.bmp "$assets"/oldcaps.bmp "$work"/
(cd "$work" && "$scene")
"$compare" "$work"
