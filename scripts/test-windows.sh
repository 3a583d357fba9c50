#!/usr/bin/env bash
# The Windows half of the tests: cross-builds frost-demo.exe and the differential scene with
# mingw-w64 (0 warnings allowed) and runs them under Wine on a virtual X server, in a fresh
# Wine prefix with Wine's gdi renderer:
#   1. the differential scene at 16 and at 32 bits a pixel, each compared with its run on the
#      software DirectDraw, the platform checks (tests/windows), and the unit tests that build
#      for Windows (cmake/windows_unit_tests.cmake, with the posix-thread compilers);
#   2. frost-demo.exe driven by xdotool (intro skipped, a demo entered and left, quit): its
#      debug.txt must hold the lines the headless run writes for the same keys, in order;
#   3. frost-demo.exe on a screen without a 640 x 480 mode: the banner, the activation lines
#      and the two lines of a failed video mode, then the program ends;
#   4. frost-demo.exe --windowed on a larger screen: a 640 x 480 window inside the screen that
#      shows the program's picture, and the notices held to the end shown in a message box;
#      --help and a bad option: their message boxes, found, pictured and closed with Return,
#      and the exit codes 0 and 2. The pictures are kept in build-win/wine-shots.
# Needs the Linux build (default build/, or $1) with frost-scene, scene_compare, frost-record.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
linux=$(cd "${1:-build}" && pwd)

echo "== windows build"
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-win -j"$(nproc)" --target frost-demo frost-scene frost-platform-checks \
  >build-win/build.log 2>&1 ||
  { cat build-win/build.log; echo "windows build failed"; exit 1; }
if grep -E 'warning:|error:' build-win/build.log; then
  echo "windows build: warnings"
  exit 1
fi
win=$root/build-win/run

echo "== windows unit tests build"
# The unit tests that run on Windows as well (cmake/windows_unit_tests.cmake), built with the
# compilers of the posix thread model, which googletest needs.
cmake -S . -B build-win-tests -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64-posix.cmake \
  -DCMAKE_BUILD_TYPE=Release -DZAN_WINDOWS_UNIT_TESTS=ON >/dev/null
cmake --build build-win-tests -j"$(nproc)" --target zan-unit-tests >build-win-tests/build.log 2>&1 ||
  { cat build-win-tests/build.log; echo "windows unit tests build failed"; exit 1; }
if grep -E 'warning:|error:' build-win-tests/build.log; then
  echo "windows unit tests build: warnings"
  exit 1
fi

work=$(mktemp -d /tmp/zan-wine-XXXXXX)
xvfb_pids=()
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  for p in "${xvfb_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Starts a virtual X server with one screen of the given size and points DISPLAY at it (not
# in a subshell, so that its process id reaches the clean-up).
start_x() {
  local fifo=$work/display-$1
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pids+=($!)
  for _ in $(seq 50); do
    if [ -s "$fifo" ]; then
      DISPLAY=":$(head -n1 "$fifo")"
      return 0
    fi
    sleep 0.1
  done
  echo "Xvfb did not start"
  return 1
}

fail=0
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers: the programs need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY
start_x 640x480

echo "== wine prefix"
start=$SECONDS
timeout 120 wineboot --init >/dev/null 2>&1 || { echo "wineboot failed"; exit 1; }
# Wine's gdi renderer: its OpenGL path filters stretched blits and is slow on Xvfb.
timeout 60 wine reg add 'HKCU\Software\Wine\Direct3D' /v renderer /t REG_SZ /d gdi /f \
  >/dev/null 2>&1 || { echo "setting the renderer failed"; exit 1; }
echo "prefix ready in $((SECONDS - start)) s"

# Prints the id of the first window whose name matches the pattern, waiting up to $2 seconds;
# prints nothing when none came.
find_window() {
  local id="" i
  for ((i = 0; i < $2 * 5; i++)); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && break
    sleep 0.2
  done
  echo "$id"
}

# Holds a key down for 0.3 s in the window (a tap the program cannot miss).
tap() {
  xdotool windowfocus "$1" 2>/dev/null || true
  xdotool keydown "$2"
  sleep 0.3
  xdotool keyup "$2"
}

# Waits up to $2 seconds for a run's exit file; 1 when it came.
wait_exit() {
  local i
  for ((i = 0; i < $2 * 5; i++)); do
    [ -s "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

# Checks the message box of a run of frost-demo.exe whose Wine trace goes to $1: the box
# (window "frost-demo") appears within a minute, is pictured into build-win/wine-shots/$2.png
# (with text drawn: more than two colours), its text as traced by Wine holds $3, and Return
# closes it. 0 when all holds; else says what failed.
shots=$root/build-win/wine-shots
check_box() {
  local box colours
  box=$(find_window '^frost-demo$' 60)
  if [ -z "$box" ]; then
    echo "$2: no message box"
    return 1
  fi
  sleep 0.5
  import -window "$box" "$shots/$2.png" 2>/dev/null || true
  colours=$(identify -format '%k' "$shots/$2.png" 2>/dev/null || echo 0)
  if [ "$colours" -le 2 ]; then
    echo "$2: the message box shows no text (picture in $shots/$2.png)"
    return 1
  fi
  if ! grep -qF -- "$3" "$1"; then
    echo "$2: the message box's text lacks '$3'; Wine traced:"
    grep MSGBOX "$1" || true
    return 1
  fi
  # Return presses the box's one button; pressed again should the first press come too early.
  for _ in 1 2 3 4 5; do
    xdotool search --name '^frost-demo$' >/dev/null 2>&1 || return 0
    tap "$box" Return
    sleep 1
  done
  xdotool search --name '^frost-demo$' >/dev/null 2>&1 || return 0
  echo "$2: Return did not close the message box"
  return 1
}

# The pictures a run needs, in a fresh folder.
run_dir() {
  mkdir -p "$work/$1"
  cp "$root"/assets/*.bmp "$work/$1"/
  echo "$work/$1"
}

echo "== differential scene"
# On a 16-bit and on a 32-bit display, each compared with the software run at the same depth.
for depth in 16 32; do
  bash "$root/tests/differential/run_scene.sh" "$linux/frost-scene" "$linux/scene_compare" \
    "$root/assets" "$work/scene-linux-$depth" "$depth" >/dev/null
  dir=$(run_dir "scene-wine-$depth")
  # WinMain's result is the exit code on Windows: 1 when the scene ran to its end.
  code=0
  (cd "$dir" && ZAN_SCENE_DEPTH=$depth timeout 60 wine "$win/frost-scene.exe") || code=$?
  [ "$code" -eq 1 ] || { echo "scene $depth: the run failed (exit code $code)"; fail=1; }
  "$linux/scene_compare" "$work/scene-linux-$depth" "$dir" || fail=1
done

echo "== platform checks"
# The font search (current folder before the program's, long paths, the installed folder
# relative to the program) and drawing into the program's own memory, on the system's calls.
bash "$root/tests/windows/run_platform_checks.sh" "$win/frost-platform-checks.exe" "$root/assets" \
  "$work/checks" wine || fail=1

echo "== unit tests under wine"
# Text, colour, pixel-format, picture-byte and error-code logic where a long has 32 bits.
if (cd "$root/build-win-tests/run" && timeout 300 wine ./zan-unit-tests.exe \
  >"$work/unit-tests.log" 2>&1); then
  grep -E '^\[  PASSED  \]' "$work/unit-tests.log"
else
  grep -E '^\[  FAILED  \]|Failure' -A3 "$work/unit-tests.log" | head -60
  echo "unit tests under wine: failed (zan-unit-tests.exe)"
  fail=1
fi

echo "== frost-demo.exe smoke run"
# Seconds after the window appears, and keys; the headless run gets the same in milliseconds.
keys=("4 Return" "7.3 Return" "10.6 Escape" "12.9 Escape")
ref=$(run_dir smoke-headless)
(cd "$ref" && "$linux/run/frost-record" \
  --script "4000 Enter 300; 7300 Enter 300; 10600 Escape 300; 12900 Escape 300" >/dev/null)
dir=$(run_dir smoke-wine)
(
  cd "$dir"
  code=0
  timeout 90 wine "$win/frost-demo.exe" >/dev/null 2>&1 || code=$?
  echo "$code" >"$dir/exit"
) &
demo_pid=$!
window=""
for _ in $(seq 300); do
  window=$(xdotool search --name "FROST RPG Engine" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "smoke: no window"
  fail=1
else
  xdotool windowfocus "$window" 2>/dev/null || true
  t0=$(date +%s.%N)
  for k in "${keys[@]}"; do
    set -- $k
    now=$(date +%s.%N)
    delay=$(awk -v t0="$t0" -v at="$1" -v now="$now" \
      'BEGIN { s = t0 + at - now; if (s < 0) s = 0; printf "%.2f", s }')
    # A malformed delay (awk writing elsewhere than stdout) would press the keys at once.
    [[ $delay =~ ^[0-9]+\.[0-9]{2}$ ]] || { echo "smoke: bad delay '$delay' for $2"; exit 1; }
    sleep "$delay"
    xdotool keydown "$2"; sleep 0.3; xdotool keyup "$2"
  done
fi
for _ in $(seq 100); do [ -s "$dir/exit" ] && break; sleep 0.1; done
if [ "$(cat "$dir/exit" 2>/dev/null)" != 1 ]; then
  echo "smoke: frost-demo.exe did not end normally after the keys (WinMain's 1 expected)"
  fail=1
fi
wait "$demo_pid" || true
# The same lines in the same order; how many times a line repeats ("Looping queue, not
# removing node" once per text alive) depends on the exact milliseconds spent in the menu,
# which a run on the real clock cannot repeat, so runs of one line count once.
lines() { tr -d '\r' <"$1" 2>/dev/null | uniq; }
if ! diff <(lines "$ref/debug.txt") <(lines "$dir/debug.txt"); then
  echo "smoke: debug.txt differs from the headless run's (< headless, > wine)"
  fail=1
else
  echo "smoke: debug.txt has the headless run's lines ($(lines "$ref/debug.txt" | wc -l) distinct" \
    "in order; $(tr -d '\r' <"$dir/debug.txt" | wc -l) lines, headless $(wc -l <"$ref/debug.txt"))"
fi

echo "== frost-demo.exe without a 640 x 480 mode"
# Wine keeps the display's modes for as long as its server runs: a fresh start on the small
# screen, or the program would be offered the first screen's modes.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
start_x 320x240
dir=$(run_dir no-mode)
code=0
(cd "$dir" && timeout 60 wine "$win/frost-demo.exe" >/dev/null 2>&1) || code=$?
expected=$(printf '%s\n' \
  '/***********************************************************************/' \
  '                         Debug session opened:' \
  'Program activation detected' \
  'ZANSurfaceList::restore_surfaces() called' \
  'console - Game_init - Set_Video_Mode:Display Mode NOT set. This error will be fixed in later versions to accomodate ALL video cards.' \
  'console - Game_Init():  Failed to Initialise the Game')
if [ "$code" -ne 0 ] || [ "$(tr -d '\r' <"$dir/debug.txt")" != "$expected" ]; then
  echo "no-mode: exit code $code (WinMain's 0 expected), debug.txt:"
  cat "$dir/debug.txt" 2>/dev/null || true
  fail=1
else
  echo "no-mode: the two lines of a failed video mode, exit code 0"
fi

echo "== frost-demo.exe in a window, message boxes"
# A screen larger than the window, so that the window is seen not to cover it.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
start_x 1024x768
rm -rf "$shots"
mkdir -p "$shots"
# A font folder that does not exist: its notice is held and shown in a box as the program ends.
dir=$(run_dir windowed)
(
  cd "$dir"
  code=0
  WINEDEBUG=-all,+msgbox timeout 120 wine "$win/frost-demo.exe" --windowed \
    --font-dir 'C:\no-such-folder' >/dev/null 2>"$dir/trace" || code=$?
  echo "$code" >"$dir/exit"
) &
demo_pid=$!
window=$(find_window "FROST RPG Engine" 60)
windowed_ok=0
if [ -z "$window" ]; then
  echo "windowed: no window"
else
  # The program makes its window as a borderless one over the screen's corner and frames and
  # centres it when it sets the video mode, so the window may be seen before it moves: read its
  # geometry and its picture again until both are right or ten seconds have passed. The
  # picture: lit pixels inside the window (the intro's first words fade in within two seconds),
  # none outside it.
  X=0 Y=0 WIDTH=0 HEIGHT=0
  lit_in=0 lit_out=1 placed=0
  for _ in $(seq 20); do
    eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" || true
    placed=0
    if [ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] && [ "$X" -gt 0 ] && [ "$Y" -gt 0 ] &&
      [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ]; then
      placed=1
      import -window root "$shots/windowed.png" 2>/dev/null || true
      lit_in=$(convert "$shots/windowed.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
        -colorspace gray -format '%[max]' info: 2>/dev/null || echo 0)
      lit_out=$(convert "$shots/windowed.png" -fill black \
        -draw "rectangle $X,$Y $((X + WIDTH - 1)),$((Y + HEIGHT - 1))" \
        -colorspace gray -format '%[max]' info: 2>/dev/null || echo 1)
      [[ $lit_in =~ ^[0-9]+$ ]] && [ "$lit_in" -gt 0 ] && [ "$lit_out" = 0 ] && break
    fi
    sleep 0.5
  done
  if [ "$placed" != 1 ]; then
    echo "windowed: the window is ${WIDTH}x${HEIGHT} at $X,$Y on a 1024 x 768 screen"
  elif [ "$lit_in" = 0 ] || [ "$lit_out" != 0 ]; then
    echo "windowed: brightest pixel inside the window $lit_in, outside it $lit_out (picture" \
      "in $shots/windowed.png)"
  else
    echo "windowed: a 640 x 480 window at $X,$Y on the 1024 x 768 screen shows the intro," \
      "nothing outside it"
    windowed_ok=1
  fi
  # Escape skips the intro, Escape in the menu quits; then the held notice comes in a box.
  for _ in $(seq 20); do
    xdotool search --name '^frost-demo$' >/dev/null 2>&1 && break
    [ -s "$dir/exit" ] && break
    tap "$window" Escape
    sleep 1.5
  done
  if check_box "$dir/trace" notices "does not exist"; then
    wait_exit "$dir/exit" 30 || true
    if [ "$(cat "$dir/exit" 2>/dev/null)" != 1 ]; then
      echo "notices: exit code '$(cat "$dir/exit" 2>/dev/null)' (WinMain's 1 expected)"
      windowed_ok=0
    else
      echo "notices: the held notice shown in a box at the end, closed with Return, exit code 1"
    fi
  else
    windowed_ok=0
  fi
fi
[ "$windowed_ok" = 1 ] || fail=1
wineserver -k 2>/dev/null || true
wait "$demo_pid" 2>/dev/null || true

# --help and a bad option: their text in a box, and the exit code.
#   box_run NAME STATUS TEXT ARGUMENT...
box_run() {
  local name=$1 status=$2 text=$3 dir pid ok=0
  shift 3
  dir=$(run_dir "box-$name")
  (
    cd "$dir"
    code=0
    WINEDEBUG=-all,+msgbox timeout 90 wine "$win/frost-demo.exe" "$@" >/dev/null \
      2>"$dir/trace" || code=$?
    echo "$code" >"$dir/exit"
  ) &
  pid=$!
  if check_box "$dir/trace" "$name" "$text" && wait_exit "$dir/exit" 30; then
    if [ "$(cat "$dir/exit")" = "$status" ]; then
      echo "$name: its message box, closed with Return, exit code $status"
      ok=1
    else
      echo "$name: exit code $(cat "$dir/exit") ($status expected)"
    fi
  else
    echo "$name: the run did not end through its message box"
  fi
  wineserver -k 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$ok" = 1 ]
}
box_run help 0 "usage: frost-demo [--windowed]" --help || fail=1
box_run bad-option 2 "unknown option --bogus" --bogus || fail=1

echo "windows part: $((SECONDS - start)) s"
[ "$fail" -eq 0 ] || { echo "== windows tests FAILED"; exit 1; }
echo "== windows tests passed"
