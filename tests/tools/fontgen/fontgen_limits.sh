#!/usr/bin/env bash
# fontgen against the machine's limits: --check of a FIFO is refused at once with one line on
# stderr; under a file-size limit fontgen (which ignores SIGXFSZ itself) reports the failed write
# instead of dying; and --check of the largest picture the loader takes, with too little address
# space to hold it, says that memory ran out, not that the file is no picture.
set -uo pipefail
fontgen=$1
face=$2
source_dir=$3
work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
status=0
fail() { echo "fontgen_limits: $*"; status=1; }

mkfifo fifo.bmp
timeout 20 "$fontgen" --check fifo.bmp >out.txt 2>err.txt
got=$?
[ "$got" = 1 ] || fail "--check of a FIFO: exit status $got"
[ "$(cat err.txt)" = "fontgen: fifo.bmp is not a regular file" ] ||
  fail "--check of a FIFO: stderr was: $(cat err.txt)"

( ulimit -f 4; exec "$fontgen" --font "$face" --height 40 --output big.bmp ) 2>err.txt
got=$?
[ "$got" = 1 ] || fail "under ulimit -f 4 fontgen ended with status $got (153: killed by SIGXFSZ)"
grep -q "error writing big.bmp" err.txt || fail "under ulimit -f 4: stderr was: $(cat err.txt)"

# (Not under AddressSanitizer, ZAN_SANITIZED=1: its shadow memory needs more address space.)
[ "${ZAN_SANITIZED:-0}" = 1 ] && exit $status
python3 "$source_dir/tests/support/make_bombs.py" bombs || fail "cannot make the pictures"
( ulimit -v 30000; exec "$fontgen" --check bombs/png_1bit_4096.png --preview p.png ) >out.txt 2>&1
got=$?
[ "$got" = 1 ] || fail "--check with too little memory: exit status $got"
grep -q "out of memory while reading it" out.txt || fail "--check with too little memory said: $(cat out.txt)"
grep -q "not a picture the loader reads" out.txt && fail "memory running out was taken for a wrong file"
exit $status
