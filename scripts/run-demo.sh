#!/usr/bin/env bash
# Installs what is missing, builds the windowed demo with the tools (build directory "build", so
# that the README's install of that build installs fontgen and frost-record too) and starts the
# demo in build/run, where its font pictures are and where it writes debug.txt. Its arguments go
# to frost-demo (scripts/run-demo.sh --windowed). Without a display it builds the same and says
# how to record frames headless with the frost-record it built.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh demo

# The demo needs neither the tests nor the benchmarks (nor what they are built with); the test
# command switches them on.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAN_BUILD_TESTS=OFF -DZAN_BUILD_BENCH=OFF \
  -DZAN_BUILD_TOOLS=ON >/dev/null
cmake --build build -j"$(nproc)" --target frost-demo frost-record

cd build/run
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-demo: no display: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  echo "run-demo: run this from a desktop session (or over ssh -X), or record frames headless" >&2
  echo "run-demo: with $(pwd)/frost-record (see its --help), for instance:" >&2
  echo "run-demo:   cd $(pwd) && ./frost-record --at 14000 --out shots" >&2
  exit 1
fi
echo "run-demo: starting frost-demo in $(pwd) (Escape in the menu quits; Alt+Enter toggles a window)"
exec ./frost-demo "$@"
