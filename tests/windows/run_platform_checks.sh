#!/usr/bin/env bash
# Prepares the folder tree platform_checks.cpp expects and runs it there, natively or under
# Wine, then shows its checks.
#   run_platform_checks.sh PROGRAM ASSET_DIR WORK_DIR [wine]
set -uo pipefail
program=$1 assets=$2 work=$3 runner=${4:-}
rm -rf "$work"
long=$work/$(printf 'font-folder-%.0s' $(seq 10))
mkdir -p "$work/bin" "$work/cwd" "$work/share/zan/fonts" "$long" || exit 1
cp "$program" "$work/bin/"
echo "not a picture" >"$work/bin/arial.bmp"
cp "$assets/arial.bmp" "$work/cwd/"
cp "$assets/oldcaps.bmp" "$work/share/zan/fonts/"
cp "$assets/jungle.bmp" "$long/"
dir=$long
if [ "$runner" = wine ]; then dir=$(winepath -w "$long" 2>/dev/null); fi
code=0
(cd "$work/cwd" && ZAN_FONT_DIR=$dir timeout 60 $runner "$work/bin/$(basename "$program")") || code=$?
tr -d '\r' <"$work/cwd/checks.txt" 2>/dev/null || echo "platform checks: no checks.txt"
# WinMain's result is the exit code on Windows; the headless entry gives 0 for WinMain's 1.
if ! tr -d '\r' <"$work/cwd/checks.txt" 2>/dev/null | grep -qx "all passed"; then
  echo "platform checks FAILED (exit code $code)"
  exit 1
fi
