#!/usr/bin/env bash
# Builds the demo's web page into build-web/ with Debian's emscripten (installed when missing),
# then serves build-web/web on 127.0.0.1 and prints the address to open in a browser.
#   bash scripts/run-web.sh               build, then serve on port 8080 (ZAN_WEB_PORT=N: port N,
#                                         0: any free port)
#   bash scripts/run-web.sh --build-only  build only
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh web

# Debian's emscripten runs its JavaScript tools with /usr/bin/node and Debian's node modules
# (acorn); a node installed from elsewhere does not look in Debian's module folder.
export NODE_PATH="/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}"
# emcc is a Python program: Debian's Python, not another one that comes first on PATH.
if [ -x /usr/bin/python3 ]; then export EMSDK_PYTHON=/usr/bin/python3; fi

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build-web -j"$(nproc)" --target frost-web hello-web effects-web letters-web

if [ "${1:-}" = "--build-only" ]; then exit 0; fi
exec node scripts/serve-web.js build-web/web "${ZAN_WEB_PORT:-8080}"
