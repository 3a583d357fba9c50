#!/usr/bin/env bash
# Instructions per frame (valgrind's callgrind) and heap allocations per frame of the fixed
# frames of zan-frame-cost: the 12-line workload through the direct and the off-screen route,
# the empty frame, and the busiest frame of each demonstration. Prints one table.
#
#   bash bench/instructions.sh [case ...]   cases: direct offscreen direct32 offscreen32 blend128
#                                           print128 print128c print16 print16c plain wave
#                                           wave12 empty demo0 demo1 demo2 demo3 startup
#                                           lockpair (default: all of them); direct32 and
#                                           offscreen32 are the workload on a 32-bit display,
#                                           blend128 its glyphs blended one by one at opacity
#                                           128 there, print128 and print128c its lines through
#                                           the printers at opacity 128 by the direct and the
#                                           off-screen route, print16 and print16c the same on
#                                           the 16-bit display; plain, wave and wave12 are the
#                                           workload's lines as handler texts, without and with
#                                           a wave on every letter (the default 4 px, or 12
#                                           px); startup is the program's start-up (five font
#                                           pictures loaded and encoded) as one frame; lockpair
#                                           is a million Lock/Unlock pairs as one frame, so its
#                                           M/fr reads as instructions per pair
# ZAN_BUILD_DIR chooses the build directory (default build); the target is built there first.
# ZAN_RUN_DIR instead names a directory holding an already built zan-frame-cost and the font
# pictures (to measure a kept copy of an earlier build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZAN_BUILD_DIR:-build}
if ! command -v valgrind >/dev/null; then
  echo "instructions.sh: valgrind is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
if [ -z "${ZAN_RUN_DIR:-}" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j2 --target zan-frame-cost >/dev/null
fi

cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(direct offscreen direct32 offscreen32 blend128 print128 print128c
  print16 print16c plain wave wave12 empty demo0 demo1 demo2 demo3 startup lockpair)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run_dir=$(cd "${ZAN_RUN_DIR:-$build/run}" && pwd)

# One case: callgrind dumps one part per measured frame; the program prints its allocations.
measure() {
  local name=$1
  shift
  rm -f "$work"/cg.*
  (cd "$run_dir" && valgrind --tool=callgrind --instr-atstart=no --dump-instr=no --dump-line=no \
    --callgrind-out-file="$work/cg" ./zan-frame-cost "$@" 2>"$work/valgrind.log" \
    >"$work/allocations.txt") || { cat "$work/valgrind.log" >&2; return 1; }
  # "frame <ms> <instructions>" for every dumped frame.
  for f in "$work"/cg.*; do
    awk '/^desc: Trigger: Client Request: frame/ {t=$NF} /^(summary|totals):/ {s=$2}
         END {if (t != "") print t, s}' "$f"
  done | sort -n >"$work/instructions.txt"
  awk -v name="$name" '
    FNR == NR { ir[$1] = $2; next }
    { allocations[$2] = $4 }
    END {
      n = 0; sum = 0; max = -1; at = 0; amax = 0; asum = 0; last = 0; lastt = -1
      for (t in ir) {
        n++; sum += ir[t]
        if (ir[t] > max) { max = ir[t]; at = t }
        a = allocations[t] + 0; asum += a; if (a > amax) amax = a
        if (t + 0 > lastt) { lastt = t + 0; last = a }
      }
      if (n == 0) { printf "%-10s no frames measured\n", name; exit }
      printf "%-10s %7d %12.3f %12.3f %9.1f %10.2f %9d %9d  %s\n", name, n, sum / n / 1e6,
             max / 1e6, at / 1000.0, asum / n, amax, allocations[at] + 0, last
    }' "$work/instructions.txt" "$work/allocations.txt"
}

printf "%-10s %7s %12s %12s %9s %10s %9s %9s  %s\n" case frames "mean M/fr" "max M/fr" "max at s" \
  "alloc/fr" "alloc max" "alloc@max" "alloc last"
for c in "${cases[@]}"; do
  case $c in
    direct) measure direct workload direct 10 ;;
    offscreen) measure offscreen workload offscreen 10 ;;
    direct32) measure direct32 workload32 direct 10 ;;
    offscreen32) measure offscreen32 workload32 offscreen 10 ;;
    blend128) measure blend128 workload32 blend 10 128 ;;
    print128) measure print128 workload32 printed 10 128 ;;
    print128c) measure print128c workload32 printed-offscreen 10 128 ;;
    print16) measure print16 workload printed 10 128 ;;
    print16c) measure print16c workload printed-offscreen 10 128 ;;
    plain) measure plain letters plain 10 ;;
    wave) measure wave letters wave 10 ;;
    wave12) measure wave12 letters wave12 10 ;;
    empty) measure empty empty ;;
    demo[0-3]) measure "$c" demo "${c#demo}" ;;
    startup) measure startup startup ;;
    lockpair) measure lockpair lockpair ;;
    *) echo "instructions.sh: unknown case $c" >&2; exit 2 ;;
  esac
done
