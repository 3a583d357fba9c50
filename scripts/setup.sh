#!/usr/bin/env bash
# Installs the Debian packages that are missing:
#   setup.sh demo   what building and running the demo (and the library) needs
#   setup.sh web    what building and serving the demo's web page needs
#   setup.sh        that, and the tests, benchmarks, fuzz targets, tools, window and browser tests
# Runs apt-get as root, or through sudo when started by another user.
set -euo pipefail

DEMO_PACKAGES=(
  cmake make g++ pkg-config
  libsdl2-dev libpng-dev
  libfreetype-dev libgif-dev            # the tools built with the demo: fontgen, frost-record
)
WEB_PACKAGES=(
  cmake make emscripten                 # emscripten brings node, clang, lld and binaryen
)
PACKAGES=(
  "${DEMO_PACKAGES[@]}"
  clang libclang-rt-dev          # fuzz target (libFuzzer)
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core   # faces for the font generator
  fonts-blankenburg fonts-dancingscript fonts-leckerli-one fonts-ebgaramond-extra
  xvfb xauth xdotool imagemagick        # window tests and independent picture files
  g++-mingw-w64-x86-64 wine wine64      # the Windows build, run under Wine, with the X
  libxrandr2 libxext6 libxrender1 libxi6 libxcursor1 libxfixes3 libxinerama1 libxcomposite1
  libxxf86vm1 libfreetype6 libfontconfig1   # libraries Wine loads (display modes, input, fonts)
  netpbm                                # a second independent writer of picture fixtures
  valgrind                              # instruction counts of bench/instructions.sh
  doxygen                               # the API reference (docs/Doxyfile)
  "${WEB_PACKAGES[@]}" chromium         # the web page, driven in a headless browser
)
if [ "${1:-}" = "demo" ]; then
  PACKAGES=("${DEMO_PACKAGES[@]}")
elif [ "${1:-}" = "web" ]; then
  PACKAGES=("${WEB_PACKAGES[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
# The browser test installs its driver with npm; a node installed from elsewhere may bring its
# own npm, which Debian's npm package would conflict with.
if [ -z "${1:-}" ] && ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
