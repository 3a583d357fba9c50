#!/usr/bin/env bash
# Chaos runs of the whole program: for each seed, frost-record goes through the intro, the menu
# and the four demonstrations with random keys (short taps among them), losses of the display,
# random failures of every DirectDraw operation and a close of the window at a random moment;
# the tick count the program reads wraps round past 2^32 ms at a random moment of the run; in
# one run of five, Unlock fails half the time or more (every time in some).
# Each run must end soon after the close, exit as designed (0, or 1 after a failed start-up),
# leave a log under the session cap made only of well-formed lines, and hold no surface locked.
# A failing seed prints the command line that repeats it.
#
# Usage: run_chaos_test.sh FROST_RECORD PICTURE_DIR FIRST_SEED COUNT
set -u

record=${1:?usage: run_chaos_test.sh FROST_RECORD PICTURE_DIR FIRST_SEED COUNT}
pictures=${2:?}
first_seed=${3:?}
count=${4:?}

# Virtual time a run may take after its close: the menu's 200 ms sleep, a Space pause of
# 500 ms, a lost display coming back, a few frames.
end_bound_ms=2500
log_cap=$((16 * 1024 * 1024))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# What a log line may look like: the banner, module lines, the DirectDraw line that names no
# module, the event lines and the two lines of the log's own protection.
well_formed='^(/[*]{71}/|                         Debug session opened:|[A-Za-z_]+ - .+|lpdd->CreateSurface[(]&ddsd, &image, NULL[)]; - .+|Program (de-)?activation detected|ZANSurfaceList::restore_surfaces[(][)] called|Removing node[.][.][.]|Looping queue, not removing node|Loop completed|void ZANTextHandler::purge_level[(] int level [)]|Error loading file: .+|last (line|[2-4] lines) repeated [0-9]+ times)$'

ops="CreateSurface CreateClipper Flip Blt Lock Unlock GetSurfaceDesc SetColorKey SetClipper Restore SetClipList"
start_ops="DirectDrawCreate SetCooperativeLevel SetDisplayMode GetAttachedSurface"
codes="GENERIC OUTOFMEMORY OUTOFVIDEOMEMORY SURFACELOST SURFACEBUSY INVALIDPARAMS INVALIDOBJECT INVALIDRECT NOTLOCKED WASSTILLDRAWING UNSUPPORTED WRONGMODE TOOBIGWIDTH EXCEPTION"
codes=($codes)
taps=(0 0 5 20 40 120)
extra_keys=(Left Right Space Space Up Down)

for ((seed = first_seed; seed < first_seed + count; seed++)); do
  RANDOM=$seed
  # The script: the intro skipped or watched, then each demonstration chosen with Down and
  # Enter, run a while and left with Escape; random keys and display losses in between.
  events=()
  if ((RANDOM % 2)); then
    t=$((1000 + RANDOM % 14000))
    events+=("$t $([ $((RANDOM % 2)) = 0 ] && echo Escape || echo Enter) ${taps[RANDOM % 6]}")
  else
    t=15300
  fi
  for demo in 0 1 2 3; do
    t=$((t + 400 + RANDOM % 800))
    for ((i = 0; i < demo; i++)); do
      events+=("$t Down ${taps[RANDOM % 6]}")
      t=$((t + 200 + RANDOM % 300))
    done
    events+=("$t Enter ${taps[RANDOM % 6]}")
    t=$((t + 2000 + RANDOM % 8000))
    events+=("$t Escape ${taps[RANDOM % 6]}")
  done
  end=$t
  for ((i = 0; i < 6 + RANDOM % 10; i++)); do
    events+=("$((RANDOM * 2 % end)) ${extra_keys[RANDOM % 6]} ${taps[RANDOM % 6]}")
  done
  for ((i = 0; i < 1 + RANDOM % 4; i++)); do
    events+=("$((RANDOM * 2 % end)) Focus $((50 + RANDOM % 2000))")
  done
  script=$(printf '%s; ' "${events[@]}")
  close_at=$((end * (50 + RANDOM % 60) / 100))
  faults="focus:p=0.00$((1 + RANDOM % 3))"
  for op in $ops; do
    faults+=",$op:p=0.00$((1 + RANDOM % 9)):code=${codes[RANDOM % ${#codes[@]}]}"
  done
  for op in $start_ops; do
    faults+=",$op:p=0.0$((1 + RANDOM % 4))"
  done

  # Drawn last, so that the choices above stay what they were before this case was added.
  tick_start=$((4294967296 - (RANDOM * 2 % close_at) - 1))
  unlock_chances=(0.5 0.7 0.9 1)
  if ((seed % 5 == 0)); then
    faults+=",Unlock:p=${unlock_chances[RANDOM % 4]}"
  fi

  dir="$work/$seed"
  mkdir -p "$dir"
  cp "$pictures"/*.bmp "$dir"/
  cmd=("$record" --fps 20 --seed "$seed" --faults "$faults" --script "$script" --until "$close_at"
    --tick-start "$tick_start")
  (cd "$dir" && "${cmd[@]}" >out.txt 2>&1)
  status=$?

  problems=()
  summary=$(grep 'run ended at' "$dir/out.txt")
  if [ "$status" != 0 ] && ! { [ "$status" = 1 ] && grep -q "start-up failed" "$dir/out.txt"; }; then
    problems+=("exit status $status")
  fi
  if grep -q "stood still\|did not end" "$dir/out.txt"; then
    problems+=("the run did not end by itself")
  fi
  ended=$(sed -n 's/.*run ended at \([0-9]*\) ms.*/\1/p' <<<"$summary")
  if [ -z "$ended" ]; then
    problems+=("no summary")
  elif ((ended > close_at + end_bound_ms)); then
    problems+=("ended at $ended ms, more than $end_bound_ms ms after the close at $close_at ms")
  fi
  grep -q ", 0 surfaces left locked" <<<"$summary" || problems+=("surfaces left locked")
  size=$(stat -c %s "$dir/debug.txt" 2>/dev/null || echo 0)
  ((size <= log_cap)) || problems+=("debug.txt has $size bytes, over the cap")
  [ "$(tail -c 2 "$dir/debug.txt" | od -An -c | tr -d ' ')" = '\r\n' ] ||
    problems+=("debug.txt does not end with a whole line")
  bad=$(tr -d '\r' <"$dir/debug.txt" | grep -nEv "$well_formed" | head -3)
  [ -z "$bad" ] || problems+=("lines not well-formed: $bad")

  if ((${#problems[@]})); then
    failures=$((failures + 1))
    echo "FAIL seed $seed: ${problems[*]}"
    cat "$dir/out.txt"
    printf 'repeat it in a directory with the font pictures:\n '
    printf ' %q' "${cmd[@]}"
    echo
  else
    echo "seed $seed: $summary"
  fi
done

if ((failures)); then
  echo "$failures of $count chaos runs failed"
  exit 1
fi
echo "all $count chaos runs passed"
