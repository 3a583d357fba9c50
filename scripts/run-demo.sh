#!/usr/bin/env bash
# Installs what is missing, builds the windowed demo (build directory "build") and starts it in
# build/run, where its font pictures are and where it writes debug.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-demo: no display: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  echo "run-demo: run this from a desktop session (or over ssh -X), or record frames headless" >&2
  echo "run-demo: with build/run/frost-record (see its --help)." >&2
  exit 1
fi

bash scripts/setup.sh demo

# The demo needs neither the tests nor the tools (nor what they are built with); the test
# command switches them back on.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAN_BUILD_TESTS=OFF -DZAN_BUILD_BENCH=OFF \
  -DZAN_BUILD_TOOLS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target frost-demo

cd build/run
echo "run-demo: starting frost-demo in $(pwd) (Escape in the menu quits; Alt+Enter toggles a window)"
exec ./frost-demo
