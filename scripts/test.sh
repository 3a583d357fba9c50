#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests: a normal build, an
# AddressSanitizer + UndefinedBehaviorSanitizer build, and a short run of the fuzz targets;
# also the Windows build (mingw-w64) run under Wine and compared with the Linux build, and the
# web page (emscripten) driven in a headless browser.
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

echo "== web page in a headless browser"
bash scripts/test-web.sh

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
  # The fuzz run takes about ZAN_FUZZ_TOTAL_SECONDS (180) shared among the targets, or
  # ZAN_FUZZ_SECONDS for each target when that is set. A target that fails stops the script.
  targets=(fuzz/*.cpp)
  seconds=${ZAN_FUZZ_SECONDS:-$(( ${ZAN_FUZZ_TOTAL_SECONDS:-180} / ${#targets[@]} ))}
  for src in "${targets[@]}"; do
    name=$(basename "$src" .cpp)
    corpus="fuzz/corpus/$name"
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp "$corpus"/* "$work"/ 2>/dev/null || true
    echo "-- $name ($seconds s)"
    if ! ./build-fuzz/"$name" -max_total_time="$seconds" -max_len=65536 "$work" >"$work.log" 2>&1; then
      tail -60 "$work.log"
      echo "fuzz target $name failed (the input is saved as crash-* or leak-* here)"
      exit 1
    fi
    tail -3 "$work.log"
    rm -rf "$work" "$work.log"
  done
fi
echo "== all tests passed"
