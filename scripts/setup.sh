#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need (only the missing ones).
# Runs apt-get as root, or through sudo when started by another user.
set -euo pipefail

PACKAGES=(
  cmake make g++ pkg-config
  clang libclang-rt-dev          # fuzz target (libFuzzer)
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libpng-dev libgif-dev libfreetype-dev
  fonts-liberation2 fonts-dejavu-core   # faces for the font generator
  fonts-blankenburg fonts-dancingscript fonts-leckerli-one fonts-ebgaramond-extra
  xvfb xauth xdotool imagemagick        # window tests and independent picture files
  valgrind                              # instruction counts of bench/instructions.sh
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
