#!/usr/bin/env bash
# The Windows half of the tests: cross-builds frost-demo.exe and the differential scene with
# mingw-w64 (0 warnings allowed) and runs them under Wine on a virtual X server, in a fresh
# Wine prefix with Wine's gdi renderer:
#   1. the differential scene at 16 and at 32 bits a pixel, each compared with its run on the
#      software DirectDraw, and the platform checks (tests/windows);
#   2. frost-demo.exe driven by xdotool (intro skipped, a demo entered and left, quit): its
#      debug.txt must hold the lines the headless run writes for the same keys, in order;
#   3. frost-demo.exe on a screen without a 640 x 480 mode: the banner, the activation lines
#      and the two lines of a failed video mode, then the program ends.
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

echo "windows part: $((SECONDS - start)) s"
[ "$fail" -eq 0 ] || { echo "== windows tests FAILED"; exit 1; }
echo "== windows tests passed"
