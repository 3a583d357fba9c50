#!/usr/bin/env bash
# Checks that frost-record always comes to an end and says what it did: --fps 0, no options and
# an empty script end; a contact sheet that cannot be written is refused before the run; GIF
# frames longer than a GIF delay can hold keep their time; Ctrl+C and SIGTERM end a run in the
# intro through the program's usual shut-down; --faults is checked and explained.
#
# Usage: run_record_robust_test.sh FROST_RECORD PICTURE_DIR
set -u

source "$(cd "$(dirname "$0")" && pwd)/record_test_start.sh"

# A run that does not end is a failure here, not a hang of the test.
bounded() { timeout 120 "$record" "$@"; }

# 1. Runs that once never ended.
bounded --fps 0 >out.txt 2>&1
status=$?
[ "$status" = 1 ] || fail "--fps 0 ended with status $status"
grep -q "clock stood still" out.txt || fail "--fps 0 does not say why it stopped: $(cat out.txt)"
for args in "" "--script="; do
  # shellcheck disable=SC2086
  bounded $args >out.txt 2>&1
  status=$?
  [ "$status" = 0 ] || fail "'$args' ended with status $status"
  grep -q "run ended at 60200 ms" out.txt || fail "'$args' did not end a minute in: $(cat out.txt)"
done
bounded --script "1000 Enter 100" >out.txt 2>&1
grep -q "run ended at 61..." out.txt || fail "a script's run does not end a minute after its last event: $(cat out.txt)"

# 2. A contact sheet that cannot be written is found before the run.
bounded --every 60 --until 2000 --no-png --sheet missing-dir/sheet.png >out.txt 2>&1
status=$?
[ "$status" = 1 ] || fail "an unwritable --sheet gave status $status"
grep -q "cannot write missing-dir/sheet.png" out.txt || fail "no message for the sheet: $(cat out.txt)"
grep -q "run ended" out.txt && fail "the run went ahead with an unwritable sheet"
bounded --quiet --every 60 --until 2000 --no-png --sheet sheet.png || fail "a good --sheet run"
[ -s sheet.png ] || fail "no sheet.png"

# 3. Frames longer than 655.35 s: at 1 frame a second, every 700th frame stays 700 s.
bounded --fps 1 --every 700 --until 1500000 --no-png --gif long.gif --timeline long.txt \
  >out.txt 2>&1 || fail "the long GIF run: $(cat out.txt)"
if command -v identify >/dev/null 2>&1; then
  identify -format '%T\n' long.gif >delays.txt 2>/dev/null || fail "identify cannot read long.gif"
  total=$(awk '{ s += $1 } END { print s }' delays.txt)
  # From the first frame to the end of the run, in hundredths of a second.
  first=$(head -n1 long.txt | awk '{ print $2 }')
  end=$(sed -n 's/.*run ended at \([0-9]*\) ms.*/\1/p' out.txt)
  want=$(( (end - first) / 10 ))
  [ "$total" -ge $((want - 2)) ] && [ "$total" -le $((want + 2)) ] ||
    fail "long.gif lasts $total cs, not $want"
  awk '$1 > 65535 { bad = 1 } END { exit bad }' delays.txt || fail "a delay over 65535 cs"
fi

# 4. Ctrl+C and SIGTERM during the intro (on the real clock, which the intro's 15 s need):
#    the program ends within moments through its usual shut-down.
for sig in INT TERM; do
  "$record" --real-clock --until 30000 >sig.txt 2>&1 &
  pid=$!
  sleep 1
  kill -s "$sig" "$pid"
  wait "$pid"
  status=$?
  [ "$status" = 0 ] || fail "SIG$sig: status $status"
  ended=$(sed -n 's/.*run ended at \([0-9]*\) ms.*/\1/p' sig.txt)
  [ -n "$ended" ] && [ "$ended" -lt 10000 ] || fail "SIG$sig: the run did not end in the intro: $(cat sig.txt)"
done
[ "$(tail -c 2 debug.txt | od -An -c | tr -d ' ')" = '\r\n' ] || fail "debug.txt ends in half a line"

# 5. --faults: refused when wrong, explained by --help, counted in the summary.
for rules in "Bogus:p=0.1" "Blt" "Blt:p=2" "Blt:nth=0" "Blt:p=0.1:code=NOPE" "focus:code=GENERIC:p=1"; do
  "$record" --faults "$rules" >/dev/null 2>&1
  [ $? = 2 ] || fail "--faults '$rules' was not refused"
done
"$record" --help >help.txt
for option in --faults --seed; do
  grep -q -- "$option" help.txt || fail "--help does not explain $option"
done
bounded --until 20000 --faults "Unlock:nth=18,Blt:p=0.01,focus:nth=300" --seed 5 >f1.txt 2>&1 ||
  fail "a run with faults: $(cat f1.txt)"
bounded --until 20000 --faults "Unlock:nth=18,Blt:p=0.01,focus:nth=300" --seed 5 >f2.txt 2>&1
grep -q "faults injected, 0 surfaces left locked" f1.txt || fail "no fault summary: $(cat f1.txt)"
cmp -s f1.txt f2.txt || fail "equal seeds gave different runs"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "recorder robustness test passed"
