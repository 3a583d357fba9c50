#!/usr/bin/env bash
# The programs' options and where they find their font pictures:
#   - frost-demo --help (status 0), an unknown option or a missing value (usage line, status 2);
#   - frost-record started in an empty folder finds the pictures beside itself, and draws the
#     same frame as in its own folder;
#   - a copy of frost-record in a folder without pictures finds them through --font-dir and
#     through ZAN_FONT_DIR, and without them still runs, with one stderr line per missing file
#     naming the folders it tried, and then fails (status 1: its frames lack their text);
#   - a --font-dir that does not exist is named on stderr once.
#   run_options_test.sh FROST_RECORD RUN_DIR WORK_DIR [FROST_DEMO]
set -uo pipefail
record=$1 run_dir=$2 work=$3 demo=${4:-}
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/empty" "$work/alone" "$work/fonts" "$work/nofonts"
cp "$run_dir"/*.bmp "$work/fonts/"
cp "$record" "$work/alone/frost-record"

if [ -n "$demo" ]; then
  out=$("$demo" --help) || fail "frost-demo --help gave status $?"
  grep -q -- "--font-dir" <<<"$out" && grep -q -- "--windowed" <<<"$out" ||
    fail "frost-demo --help does not explain its options: $out"
  for args in "--bogus" "--font-dir" "-x --help"; do
    # shellcheck disable=SC2086
    err=$("$demo" $args 2>&1 >/dev/null); status=$?
    [ "$status" -eq 2 ] || fail "frost-demo $args gave status $status, not 2"
    grep -q "^usage: frost-demo" <<<"$err" || fail "frost-demo $args printed no usage line: $err"
  done
fi

# The reference: the intro's first frames in the program's own folder.
shot() {  # DIR PROGRAM [ARGS...] -> frame in DIR/shots, stderr in DIR/err.txt
  local dir=$1; shift
  (cd "$dir" && "$@" --at 1000 --until 1100 --out shots --quiet 2>err.txt) ||
    fail "$* in $dir gave status $?: $(cat "$dir/err.txt")"
}
mkdir -p "$work/reference"
cp "$run_dir"/*.bmp "$work/reference/"
shot "$work/reference" "$record"
reference=$work/reference/shots/frame-at-001000.png
[ -f "$reference" ] || fail "no reference frame"

shot "$work/empty" "$record"
cmp -s "$reference" "$work/empty/shots/frame-at-001000.png" ||
  fail "started in an empty folder, frost-record drew another frame"
[ ! -s "$work/empty/err.txt" ] || fail "pictures beside the program reported missing: $(cat "$work/empty/err.txt")"

mkdir -p "$work/by-option" "$work/by-env"
shot "$work/by-option" "$work/alone/frost-record" --font-dir "$work/fonts"
cmp -s "$reference" "$work/by-option/shots/frame-at-001000.png" || fail "--font-dir: another frame"
ZAN_FONT_DIR=$work/fonts shot "$work/by-env" "$work/alone/frost-record"
cmp -s "$reference" "$work/by-env/shots/frame-at-001000.png" || fail "ZAN_FONT_DIR: another frame"

mkdir -p "$work/missing"
(cd "$work/missing" && ZAN_FONT_DIR=$work/nofonts "$work/alone/frost-record" --at 1000 --until 1100 \
  --out shots --quiet 2>err.txt)
status=$?
err=$work/missing/err.txt
[ "$status" -eq 1 ] || fail "without its font pictures frost-record gave status $status, not 1"
grep -q "5 font picture(s) found nowhere" "$err" || fail "no summary of the missing pictures: $(cat "$err")"
for f in arial.bmp swirlfont.bmp jungle.bmp oldcaps.bmp magik.bmp; do
  [ "$(grep -c "font picture $f " "$err")" -eq 1 ] || fail "no single line for $f: $(cat "$err")"
done
grep -q "looked in $work/nofonts, \., $work/alone" "$err" || fail "the folders tried are not named: $(cat "$err")"
[ "$(grep -c . "$err")" -eq 6 ] || fail "more than the five lines and the summary on stderr: $(cat "$err")"

# A --font-dir (or ZAN_FONT_DIR) that does not exist is named once, not passed over in silence.
mkdir -p "$work/nowhere"
shot "$work/nowhere" "$record" --font-dir "$work/no-such-folder"
[ "$(grep -c "font folder $work/no-such-folder does not exist" "$work/nowhere/err.txt")" -eq 1 ] ||
  fail "a --font-dir that does not exist is not named once: $(cat "$work/nowhere/err.txt")"
echo "options and font search: all checks passed"
