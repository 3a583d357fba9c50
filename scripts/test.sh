#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests: a normal build, an
# AddressSanitizer + UndefinedBehaviorSanitizer build, and a short run of the fuzz targets;
# also the Windows build (mingw-w64) run under Wine and compared with the Linux build.
# Set ZAN_QUICK=1 to run only the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

JOBS=$(nproc)

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAN_BUILD_TESTS=ON -DZAN_BUILD_BENCH=ON \
  -DZAN_BUILD_TOOLS=ON -DZAN_BUILD_EXAMPLES=ON >/dev/null
cmake --build build -j"$JOBS"
(cd build && ctest --output-on-failure -j"$JOBS")

if [ "${ZAN_QUICK:-0}" = "1" ]; then exit 0; fi

echo "== windows build under wine"
bash scripts/test-windows.sh build

echo "== sanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZAN_SANITIZE=ON -DZAN_BUILD_BENCH=OFF -DZAN_BUILD_SDL=OFF >/dev/null
cmake --build build-asan -j"$JOBS"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$JOBS")

if ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "== fuzz targets"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAN_BUILD_FUZZ=ON \
    -DZAN_BUILD_TESTS=OFF -DZAN_BUILD_BENCH=OFF -DZAN_BUILD_TOOLS=OFF -DZAN_BUILD_SDL=OFF \
    -DZAN_BUILD_EXAMPLES=OFF >/dev/null
  cmake --build build-fuzz -j"$JOBS"
  for src in fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    corpus="fuzz/corpus/$name"
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp "$corpus"/* "$work"/ 2>/dev/null || true
    echo "-- $name"
    ./build-fuzz/"$name" -max_total_time="${ZAN_FUZZ_SECONDS:-60}" -max_len=65536 "$work" 2>&1 | tail -3
    rm -rf "$work"
  done
fi
echo "== all tests passed"
