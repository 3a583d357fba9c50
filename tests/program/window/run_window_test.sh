#!/usr/bin/env bash
# Runs the windowed program under a virtual X server, drives it with real key presses and checks
# screenshots of the window: intro, menu, selection moves with wrap-round, quit with Escape.
#
# Usage: run_window_test.sh FROST_DEMO PICTURE_DIR [SHOT_DIR]
# Exit status 77 (skipped) when Xvfb, xdotool or ImageMagick is missing. The screenshots are
# kept in SHOT_DIR (default: a temporary directory, removed) for a person to look at.
set -u

demo=${1:?usage: run_window_test.sh FROST_DEMO PICTURE_DIR [SHOT_DIR]}
pictures=${2:?usage: run_window_test.sh FROST_DEMO PICTURE_DIR [SHOT_DIR]}
shots=${3:-}
title="FROST RPG Engine Game Console version 0008 pre-alpha"

for tool in Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "window test skipped: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
switched=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Where the screenshots go: the directory asked for, or the work directory.
if [ -n "$shots" ]; then
  mkdir -p "$shots" && rm -f "$shots"/*.png
else
  shots="$work/shots"
  mkdir -p "$shots"
fi

cp "$pictures"/*.bmp "$work"/ || { echo "no font pictures in $pictures"; exit 1; }

# A display of our own; Xvfb picks a free number and tells it through the descriptor.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "window test skipped: Xvfb did not start"; cat "$work/xvfb.log"; exit 77
fi
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY

cd "$work" || exit 1
ZAN_WINDOWED=1 "$demo" >"$work/stdout.txt" 2>"$work/stderr.txt" &
demo_pid=$!

wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n1)
  [ -n "$wid" ] && break
  sleep 0.1
done
if [ -z "$wid" ]; then
  fail "no window titled \"$title\" appeared"
  cat "$work/stderr.txt"
  exit 1
fi
started=$(date +%s.%N)
echo "window $wid on $DISPLAY"

geometry=$(xdotool getwindowgeometry "$wid" | awk '/Geometry/ {print $2}')
[ "$geometry" = "640x480" ] || fail "window is $geometry, not 640x480"
xdotool windowfocus --sync "$wid" 2>/dev/null || true

above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 > b + 0) }'; }
# Seconds since the window appeared.
since_start() { awk -v a="$(date +%s.%N)" -v b="$started" 'BEGIN { printf "%.3f", a - b }'; }
wait_until() {  # wait_until SECONDS: sleeps until that long after the window appeared
  local left
  left=$(awk -v t="$1" -v s="$(since_start)" 'BEGIN { printf "%.3f", t - s }')
  if above "$left" 0; then sleep "$left"; fi
}
# A key held for a tenth of a second, so that a frame sees it down.
press() {
  timeout 10 xdotool keydown --window "$wid" "$1"
  sleep 0.15
  timeout 10 xdotool keyup --window "$wid" "$1"
}
# Screenshot of the window; the program must still be running.
shot() {
  if ! kill -0 "$demo_pid" 2>/dev/null; then
    fail "the program ended before the screenshot \"$1\""
    finish
  fi
  timeout 20 import -window "$wid" "$shots/$1.png" || fail "screenshot $1 failed"
}
# Share of non-black pixels in a band of rows of a screenshot, 0..1.
lit() {  # lit SHOT Y HEIGHT
  convert "$shots/$1.png" -crop "640x$3+0+$2" +repage -fill white +opaque black \
    -format '%[fx:mean]' info:
}
# Brightest red, 0..1, in a band of rows.
red() {  # red SHOT Y HEIGHT
  convert "$shots/$1.png" -crop "640x$3+0+$2" +repage -format '%[fx:maxima.r]' info:
}

# The end of the run: exit status 0, and the log.
finish() {
  local status=""
  for _ in $(seq 100); do
    if ! kill -0 "$demo_pid" 2>/dev/null; then
      wait "$demo_pid"
      status=$?
      demo_pid=""
      break
    fi
    sleep 0.1
  done
  if [ -z "$status" ]; then
    fail "the program did not end within 10 s"
  elif [ "$status" != 0 ]; then
    fail "the program ended with status $status"
  fi

  # The log: this run's banner and nothing after it but event lines (no failures).
  if [ ! -f "$work/debug.txt" ]; then
    fail "no debug.txt"
  else
    grep -qx '/\*\{71\}/' <(tr -d '\r' <"$work/debug.txt") || fail "debug.txt has no banner"
    grep -q '^ \{25\}Debug session opened:' <(tr -d '\r' <"$work/debug.txt") ||
      fail "debug.txt has no session line"
    # While the display is away, drawing on lost surfaces is refused and logged; nothing else
    # may fail.
    if tr -d '\r' <"$work/debug.txt" | grep ' - ' | grep -vq 'DDERR_SURFACELOST *$'; then
      fail "debug.txt reports failures:"
      grep ' - ' "$work/debug.txt"
    fi
    if [ "$switched" = 1 ]; then
      tr -d '\r' <"$work/debug.txt" | grep -E '^(Program (de-)?activation detected|ZANSurfaceList::restore_surfaces\(\) called)$' |
        tail -n 3 | tr '\n' '|' >"$work/switch.txt"
      [ "$(cat "$work/switch.txt")" = "Program de-activation detected|Program activation detected|ZANSurfaceList::restore_surfaces() called|" ] ||
        fail "switching away and back logged: $(cat "$work/switch.txt")"
    fi
  fi

  echo "screenshots in $shots"
  if [ "$failures" -ne 0 ]; then
    echo "--- stderr of the program"; cat "$work/stderr.txt"
    echo "--- debug.txt"; cat "$work/debug.txt" 2>/dev/null
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "window test passed"
  exit 0
}

# Intro: "Ashgrove" is fully faded in from 4 s to 9 s, at y 100; the bottom half is empty.
wait_until 6
shot intro
above "$(lit intro 95 60)" 0.01 || fail "intro: nothing drawn where \"Ashgrove\" should be"
above "$(lit intro 300 180)" 0 && fail "intro: something drawn in the empty lower part"

# Escape cuts the intro short; its latch keeps the menu from quitting.
press Escape
sleep 1.5
shot menu
above "$(lit menu 0 60)" 0.01 || fail "menu: no title"
# Entries at y 80 + 60 i: the selected one bright red (255), the others dark red (63).
bright_entry() {  # index of the one bright entry in a screenshot, or "none"/"several"
  local found="none" i r
  for i in 0 1 2 3 4; do
    r=$(red "$1" $((80 + 60 * i)) 56)
    if above "$r" 0.9; then
      if [ "$found" = none ]; then found=$i; else found=several; fi
    elif ! above "$r" 0.1; then
      echo "entry $i of $1 is not drawn (red $r)" >&2
    fi
  done
  echo "$found"
}
[ "$(bright_entry menu)" = 0 ] || fail "menu: entry 0 is not the only selected entry"

press Down
sleep 1
shot menu-down
[ "$(bright_entry menu-down)" = 1 ] || fail "menu: Down did not select entry 1"

press Up
sleep 0.3
press Up
sleep 1
shot menu-wrap
[ "$(bright_entry menu-wrap)" = 4 ] || fail "menu: Up from entry 0 did not wrap to entry 4"

# Switching away and back: the program logs both, restores its surfaces and draws again.
root=$(xdotool search --maxdepth 0 --name '' 2>/dev/null | head -n1)
if [ -n "$root" ]; then
  timeout 10 xdotool windowfocus --sync "$root" 2>/dev/null
  sleep 1
  timeout 10 xdotool windowfocus --sync "$wid" 2>/dev/null
  sleep 1
  shot menu-back
  [ "$(bright_entry menu-back)" = 4 ] || fail "menu: not drawn as before after switching back"
  switched=1
else
  echo "no root window found: switching away not tested"
  switched=0
fi

# Escape in the menu ends the program.
press Escape
finish
