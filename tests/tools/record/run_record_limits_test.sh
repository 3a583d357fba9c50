#!/usr/bin/env bash
# frost-record against the machine's limits, each case from its reproduction: a FIFO named
# debug.txt (the run neither waits nor hangs; one line on stderr), a file-size limit (no death by
# SIGXFSZ, no half line in the log), and decompression bombs put in place of a font picture, run
# with the address space limited to 96 MB (the program's own needs are a few MB): each is refused
# by its header, with its reason in the log, and the run goes on; and a contact sheet of a long
# run, which stops growing at its bound; outputs that fail or hold nothing are removed.
#
# Usage: run_record_limits_test.sh FROST_RECORD PICTURE_DIR SOURCE_DIR
set -u
source_dir=${3:?usage: $(basename "$0") FROST_RECORD PICTURE_DIR SOURCE_DIR}

source "$(cd "$(dirname "$0")" && pwd)/record_test_start.sh"

# A run that does not end is a failure here, not a hang of the test.
bounded() { timeout 60 "$record" "$@"; }

# 1. A FIFO named debug.txt, with no reader: the log is refused at once, the run goes on.
mkfifo debug.txt
bounded --until 2000 --no-png >out.txt 2>err.txt
status=$?
[ "$status" = 0 ] || fail "with a FIFO as debug.txt the run ended with status $status"
grep -q "run ended at 2000 ms" err.txt || fail "no summary with a FIFO as debug.txt: $(cat err.txt)"
[ "$(grep -c 'debug.txt is not a regular file' err.txt)" = 1 ] ||
  fail "not one stderr line about the FIFO: $(cat err.txt)"
rm -f debug.txt

# 2. 8 KB of room for files (ulimit -f counts KB): the run outlives the limit and says so; the
#    log stops at a whole line. Failed Blts write a line each, far more than 8 KB.
( ulimit -f 8; exec "$record" --until 30000 --no-png --faults "Blt:p=0.5" --seed 3 ) >out.txt 2>err.txt
status=$?
[ "$status" = 0 ] || fail "under ulimit -f 8 the run ended with status $status"
grep -q "run ended at 30[0-9][0-9][0-9] ms" err.txt || fail "no summary under ulimit -f 8: $(cat err.txt)"
size=$(stat -c %s debug.txt)
[ "$size" -le 8192 ] && [ "$size" -gt 4096 ] || fail "debug.txt holds $size bytes under an 8 KB limit"
[ "$(tail -c 2 debug.txt | od -An -c | tr -d ' ')" = '\r\n' ] || fail "debug.txt ends in half a line"
rm -f debug.txt

# 3. Bombs as arial.bmp, under a 96 MB address space: refused by their headers, the run goes on.
#    (Under AddressSanitizer, ZAN_SANITIZED=1, without the limit: its shadow memory needs more.)
limit=98304
[ "${ZAN_SANITIZED:-0}" = 1 ] && limit=unlimited
python3 "$source_dir/tests/support/make_bombs.py" bombs || fail "cannot make the bombs"
cp arial.bmp arial-kept.bmp
run_limited() { ( ulimit -v $limit; exec "$record" --until 2000 --no-png ) >out.txt 2>err.txt; }
run_limited
grep -q "not loaded" debug.txt && fail "the fonts do not load under the limit: $(cat debug.txt)"
for case in "png_1bit_30000.png:png_reader - read_png():  Picture too large: arial.bmp" \
            "png_1bit_30000_interlaced.png:png_reader - read_png():  Picture too large: arial.bmp" \
            "rle8_40000.bmp:bmp_loader - read_bmp_file():  Picture too large: arial.bmp" \
            "bmp24_4096_claim.bmp:bmp_loader - read_bmp_file():  File is truncated: arial.bmp" \
            "png_huge_idat.png:png_reader - read_png():  Damaged PNG data: arial.bmp"; do
  bomb=${case%%:*}
  line=${case#*:}
  rm -f debug.txt
  cp "bombs/$bomb" arial.bmp
  run_limited
  status=$?
  [ "$status" = 0 ] || fail "$bomb: status $status"
  grep -qF "$line" debug.txt || fail "$bomb: no line '$line' in: $(tail -n 5 debug.txt)"
done
cp arial-kept.bmp arial.bmp

# 4. A contact sheet of a frame every frame for a minute (3600 frames, once 0.43 GB): full at 16 MB
#    of reduced frames, with a message, and written; within the address-space limit.
( ulimit -v $limit; exec "$record" --every 1 --until 60000 --no-png --sheet sheet.png ) \
  >out.txt 2>err.txt
status=$?
[ "$status" = 0 ] || fail "the long sheet run ended with status $status: $(cat err.txt)"
grep -q "the contact sheet is full at 291 frames" err.txt || fail "no message of a full sheet: $(cat err.txt)"
grep -q "contact sheet of 291 frames (3309 left out)" err.txt || fail "the summary does not count: $(cat err.txt)"
[ -s sheet.png ] || fail "no sheet.png"

# 5. Outputs that fail part way (4 KB of room) or hold nothing are removed, not left cut short
#    or empty: no 0-byte or broken PNG, no GIF, no timeline; a GIF of no frames is no file.
mkdir -p fo
( ulimit -f 4; exec "$record" --every 1 --until 20000 --out fo --gif fo/g.gif --timeline fo/t.txt ) \
  >out.txt 2>err.txt
status=$?
[ "$status" = 1 ] || fail "failed outputs: status $status"
grep -q "cannot write fo/g.gif" err.txt || fail "failed outputs: no message for the GIF: $(head -n 3 err.txt)"
[ -e fo/g.gif ] && fail "a GIF cut short was left"
[ -e fo/t.txt ] && fail "a timeline cut short was left"
[ -z "$(find fo -size 0)" ] || fail "0-byte files were left: $(find fo -size 0 | head -n 3)"
for png in fo/*.png; do
  [ "$(tail -c 8 "$png" | head -c 4)" = IEND ] || { fail "$png is cut short"; break; }
done
"$record" --every 10 --from 70000 --until 2000 --no-png --gif empty.gif >out.txt 2>err.txt
status=$?
[ "$status" = 1 ] || fail "a GIF of no frames: status $status"
grep -q "no frames for the GIF empty.gif" err.txt || fail "a GIF of no frames: $(cat err.txt)"
[ -e empty.gif ] && fail "a GIF of no frames was left ($(stat -c %s empty.gif) bytes)"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "recorder limits test passed"
