#!/usr/bin/env bash
# Checks frost-record end to end: equal runs give equal bytes, a frame asked for by time is the
# frame on screen then, outputs have the right form, and wrong requests fail with their status.
#
# Usage: run_record_test.sh FROST_RECORD PICTURE_DIR
set -u

source "$(cd "$(dirname "$0")" && pwd)/record_test_start.sh"

# Width and height of a PNG from its header, as "W H".
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4,
                                            $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

# A run through the intro into the menu, Down twice, with a pause of the display in between.
script='16000 Down 100; 16500 Down 100; 17000 Focus 300'
run() {  # run DIR: one recording into DIR
  mkdir -p "$1"
  "$record" --quiet --script "$script" --until 18000 --every 97 --out "$1/png" \
    --gif "$1/run.gif" --sheet "$1/sheet.png" --timeline "$1/timeline.txt" >"$1/out.txt" 2>&1
}

# 1. Two equal runs give equal bytes.
run a
status_a=$?
run b
[ "$status_a" = 0 ] || { fail "recording ended with status $status_a"; cat a/out.txt; }
if ! diff -r a b >/dev/null; then
  fail "two equal runs differ:"
  diff -rq a b
fi
n_png=$(ls a/png/*.png 2>/dev/null | wc -l)
n_frames=$(wc -l <a/timeline.txt)
expected=$(( (n_frames + 96) / 97 ))
# Frames after the close are not chosen; every chosen frame is a file.
chosen=$(awk '$1 % 97 == 0 && $2 <= 18000' a/timeline.txt | wc -l)
[ "$n_png" = "$chosen" ] || fail "$n_png PNG files for $chosen chosen frames"
[ "$chosen" -ge $((expected - 1)) ] || fail "only $chosen of about $expected frames chosen"
for f in a/png/*.png; do
  [ "$(png_size "$f")" = "640 480" ] || fail "$f is $(png_size "$f"), not 640 480"
done
head -c 6 a/run.gif | grep -q 'GIF89a' || fail "run.gif is not a GIF89a file"
# The GIF's frames last as long as the run showed them (hundredths of a second): together
# from the first chosen frame to the end of the run, which comes a little after the last frame.
if command -v identify >/dev/null 2>&1; then
  identify -format '%w %h %T\n' a/run.gif >gif.txt 2>/dev/null || fail "identify cannot read run.gif"
  gif_frames=$(wc -l <gif.txt)
  [ "$gif_frames" -ge 2 ] && [ "$gif_frames" -le "$chosen" ] ||
    fail "run.gif has $gif_frames frames for $chosen chosen"
  awk '$1 != 640 || $2 != 480 { bad = 1 } END { exit bad }' gif.txt || fail "run.gif frames not 640 x 480"
  total=$(awk '{ s += $3 } END { print s }' gif.txt)
  first=$(awk '$1 % 97 == 0 { print $2; exit }' a/timeline.txt)
  last=$(tail -n1 a/timeline.txt | awk '{ print $2 }')
  low=$(( (last - first) / 10 ))
  [ "$total" -ge "$low" ] && [ "$total" -le $((low + 100)) ] ||
    fail "run.gif lasts $total cs; the run showed frames from $first to $last ms"
fi
# The sheet: 4 columns of 160 x 120 with 4-pixel gaps.
rows=$(( (chosen + 3) / 4 ))
[ "$(png_size a/sheet.png)" = "$((4 + 4 * 164)) $((4 + rows * 124))" ] ||
  fail "sheet.png is $(png_size a/sheet.png) for $chosen frames"

# 2. The frame asked for at a time is the last frame shown at or before it. The intro's title
#    flies off between 15000 and 15200 ms, so that every frame there differs from the one before;
#    some of the times fall exactly on a frame boundary (60 frames a second).
"$record" --quiet --every 1 --from 14900 --until 15300 --out every --timeline every.txt ||
  fail "--every 1 run"
"$record" --quiet --at 15050,15100,15150,15199 --out at || fail "--at run"
for t in 15050 15100 15150 15199; do
  index=$(awk -v t="$t" '$2 <= t { i = $1 } END { print i }' every.txt)
  name=$(printf 'frame-%06d.png' "$index")
  at=$(printf 'at/frame-at-%06d.png' "$t")
  cmp -s "$at" "every/$name" || fail "frame at $t ms is not $name"
  before=$(printf 'every/frame-%06d.png' $((index - 1)))
  cmp -s "$at" "$before" && fail "frames $((index - 1)) and $index are equal: the check is blind"
done

# 3. A 32-bit display gives the same outputs (PNG frames of the same size, a GIF, a sheet); a
#    depth other than 16 or 32 is a wrong request.
mkdir -p deep
"$record" --quiet --depth 32 --at 2000,13000 --every 400 --until 13100 --out deep/png \
  --gif deep/run.gif --sheet deep/sheet.png >deep/out.txt 2>&1 || fail "--depth 32 run: $(cat deep/out.txt)"
"$record" --quiet --at 2000,13000 --until 13100 --out deep/png16 >/dev/null 2>&1 || fail "16-bit --at run"
for f in deep/png/frame-at-002000.png deep/png/frame-at-013000.png deep/sheet.png; do
  [ -s "$f" ] || fail "--depth 32 wrote no $f"
done
[ "$(png_size deep/png/frame-at-013000.png)" = "640 480" ] || fail "32-bit frame not 640 x 480"
head -c 6 deep/run.gif | grep -q 'GIF89a' || fail "--depth 32 run.gif is not a GIF89a file"
"$record" --depth 24 2>/dev/null; [ $? = 2 ] || fail "--depth 24 does not give status 2"

# 4. Wrong requests.
"$record" --help >help.txt; [ $? = 0 ] || fail "--help status"
for option in --script --script-file --until --fps --layout555 --depth --real-clock --at --every \
              --from --out --prefix --no-png --gif --sheet --sheet-columns --sheet-scale \
              --timeline --costs --quiet; do
  grep -q -- "$option" help.txt || fail "--help does not explain $option"
done
"$record" --bogus 2>/dev/null; [ $? = 2 ] || fail "an unknown option does not give status 2"
"$record" --script '100 Banana 10' 2>/dev/null; [ $? = 2 ] || fail "a bad script does not give 2"
"$record" --quiet --script '16000 Escape 100' --at 20000 --out late 2>/dev/null
[ $? = 1 ] || fail "a time after the end of the run does not give status 1"
"$record" --quiet --at 0 --out early 2>/dev/null
[ $? = 1 ] || fail "a time before the first frame does not give status 1"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "recorder test passed ($n_frames frames, $chosen chosen)"
