#!/usr/bin/env bash
# The API reference check fails when it should: a header with one documented and one
# undocumented function, run through api_reference.sh with the tree's Doxyfile settings, must
# fail and name the undocumented one, and must pass once that one is documented too.
#   usage: api_reference_test.sh SOURCE_DIR WORK_DIR
set -uo pipefail
src=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
check=$(dirname "$0")/api_reference.sh
cat >"$work/probe.h" <<'HEADER'
/// \file
/// A header with one documented function.

/// Gives 1.
int documented_probe();
int undocumented_probe(int value);
HEADER
if out=$(bash "$check" "$src" "$work/out-bad" "$work/probe.h" 2>&1); then
  echo "FAIL: a header with an undocumented function passed the check"
  echo "$out"
  exit 1
fi
if ! grep -q 'undocumented_probe' <<<"$out"; then
  echo "FAIL: the check failed without naming the undocumented function:"
  echo "$out"
  exit 1
fi
sed -i 's|^int undocumented_probe|/// Gives `value`.\nint undocumented_probe|' "$work/probe.h"
if ! out=$(bash "$check" "$src" "$work/out-good" "$work/probe.h" 2>&1); then
  echo "FAIL: the check failed on a fully documented header:"
  echo "$out"
  exit 1
fi
echo "api reference check: catches an undocumented function, passes a documented one"
