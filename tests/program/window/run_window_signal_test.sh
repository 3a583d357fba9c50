#!/usr/bin/env bash
# frost-demo in a real window (under a virtual X server) started with SIGINT ignored, as a
# background job of a script is: Ctrl+C (SIGINT) still closes the window and the program ends
# through its usual shut-down, exit status 0; and SIGTERM does so too.
#
# Usage: run_window_signal_test.sh FROST_DEMO PICTURE_DIR
# Exit status 77 (skipped) when Xvfb or xdotool is missing.
set -u
demo=${1:?usage: run_window_signal_test.sh FROST_DEMO PICTURE_DIR}
pictures=${2:?usage: run_window_signal_test.sh FROST_DEMO PICTURE_DIR}
title="FROST RPG Engine Game Console version 0008 pre-alpha"

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=""
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill -KILL "$demo_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

cp "$pictures"/*.bmp "$work"/ || { echo "no font pictures in $pictures"; exit 1; }
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "skipped: Xvfb did not start"; exit 77; }
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY
cd "$work" || exit 1

for sig in INT TERM; do
  # SIGINT ignored from the start, as the program inherits it from a shell's background job.
  ( trap '' INT; ZAN_WINDOWED=1 exec "$demo" ) >stdout.txt 2>stderr.txt &
  demo_pid=$!
  wid=""
  for _ in $(seq 300); do
    wid=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  if [ -z "$wid" ]; then
    fail "SIG$sig: no window appeared: $(cat stderr.txt)"
    kill -KILL "$demo_pid" 2>/dev/null
    wait "$demo_pid" 2>/dev/null
    demo_pid=""
    continue
  fi
  sleep 2
  kill -s "$sig" "$demo_pid"
  status=""
  for _ in $(seq 300); do
    if ! kill -0 "$demo_pid" 2>/dev/null; then
      wait "$demo_pid"
      status=$?
      break
    fi
    sleep 0.1
  done
  if [ -z "$status" ]; then
    fail "SIG$sig with SIGINT inherited as ignored: the program did not end within 30 s"
    kill -KILL "$demo_pid" 2>/dev/null
    wait "$demo_pid" 2>/dev/null
  elif [ "$status" != 0 ]; then
    fail "SIG$sig: the program ended with status $status: $(cat stderr.txt)"
  fi
  demo_pid=""
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "window signal test passed"
