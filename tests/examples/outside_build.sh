#!/usr/bin/env bash
# The library as an outside project sees it: installs this build into a temporary prefix,
# checks what was installed, builds the examples against it with find_package (and hello once
# more with pkg-config), runs each for a fixed number of frames against its reference picture,
# and checks that a project linking zan::zan without a backend, or a backend it did not ask
# for, stops at configure time with a message instead of failing to link.
#   outside_build.sh BUILD_DIR SOURCE_DIR WORK_DIR "EXTRA FLAGS"
set -euo pipefail
build=$1 source=$2 work=$3 flags=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
golden=$source/tests/golden/examples

rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# The stand-in Windows headers are only on the exported targets' include path.
for f in include/zan/text/ZANFont.h include/zan/platform/include/windows.h \
         include/zan/platform/include/ddraw.h share/zan/fonts/arial.bmp share/zan/fonts/FONTS.md \
         share/doc/zan/LICENSE lib/cmake/zan/zanConfig.cmake lib/pkgconfig/zan.pc; do
  [ -f "$prefix/$f" ] || { echo "outside_build: $f was not installed" >&2; exit 1; }
done
for f in include/windows.h include/ddraw.h include/zan/platform/core include/zan/zan.h; do
  [ "$f" = include/zan/zan.h ] && continue
  [ ! -e "$prefix/$f" ] || { echo "outside_build: $f should not be installed" >&2; exit 1; }
done
# An explicit list of public headers: the library's own are not installed.
[ -f "$prefix/include/zan/zan.h" ] || { echo "outside_build: zan/zan.h was not installed" >&2; exit 1; }
for f in text/font_style.h platform/test_controls.h base/init_order.h color/gradient_paths.h \
         platform/backend.h handler/text_markup.h base/list_links.h; do
  [ ! -e "$prefix/include/zan/$f" ] || { echo "outside_build: zan/$f should not be installed" >&2; exit 1; }
done
# Every installed header compiles on its own, with only the package's include folders.
for h in $(cd "$prefix/include" && find zan -name '*.h' ! -path 'zan/platform/include/*'); do
  printf '#include <%s>\n' "$h" | c++ -std=c++17 -fsyntax-only -x c++ - -I "$prefix/include" \
    -I "$prefix/include/zan/platform/include" ||
    { echo "outside_build: $h does not compile on its own when installed" >&2; exit 1; }
done

# The backends are pulled from their archives by a C symbol that each defines: no mangled C++
# name in the link options, and the named symbol is really in each backend archive.
for f in lib/cmake/zan/zan-headless-targets.cmake lib/pkgconfig/zan-headless.pc \
         lib/cmake/zan/zan-sdl-targets.cmake lib/pkgconfig/zan-sdl.pc; do
  [ -f "$prefix/$f" ] || continue
  if grep -o -- '--undefined=[A-Za-z0-9_]*' "$prefix/$f" | grep -q '=_Z'; then
    echo "outside_build: $f anchors a backend by a mangled C++ name" >&2; exit 1
  fi
  grep -q -- '--undefined=zan_backend_anchor' "$prefix/$f" ||
    { echo "outside_build: $f does not anchor the backend by zan_backend_anchor" >&2; exit 1; }
done
for a in libzan-headless.a libzan-sdl.a; do
  [ -f "$prefix/lib/$a" ] || continue
  nm -g --defined-only "$prefix/lib/$a" 2>/dev/null | grep -qw 'T zan_backend_anchor' ||
    { echo "outside_build: $a does not define zan_backend_anchor" >&2; exit 1; }
done

cmake -S "$source/examples" -B "$work/build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$work/build" -j2 >/dev/null
fonts=$prefix/share/zan/fonts
"$here/run_example.sh" "$work/build/hello/hello-headless" "$fonts" "$work/run-hello" "$golden/hello.png" 45
"$here/run_example.sh" "$work/build/effects/effects-headless" "$fonts" "$work/run-effects" "$golden/effects.png" 150
for frames in 045 120 300; do
  "$here/run_example.sh" "$work/build/letters/letters-headless" "$fonts" "$work/run-letters-$frames" \
    "$golden/letters-$frames.png" $((10#$frames))
done
if [ -x "$work/build/own_loop/own_loop" ]; then
  "$here/run_example.sh" "$work/build/own_loop/own_loop" "$fonts" "$work/run-own-loop" "$golden/own_loop.png" 90 own
fi
if [ -x "$work/build/overlay/overlay" ]; then
  for frames in 045 150 240; do
    "$here/run_example.sh" "$work/build/overlay/overlay" "$fonts" "$work/run-overlay-$frames" \
      "$golden/overlay-$frames.png" $((10#$frames)) own
  done
fi

# A program of its own that draws into its own memory with only <zan/zan.h>, and checks pixels.
c++ -std=c++17 $flags "$source/tests/examples/own_memory/own_memory.cpp" -o "$work/own-memory" \
  -I "$prefix/include" -I "$prefix/include/zan/platform/include" -L "$prefix/lib" \
  -Wl,--undefined=zan_backend_anchor -lzan-headless -lzan-png -lzan-handler -lzan-text \
  -lzan-display -lzan-color -lzan-platform -lzan-base -lpng
(cd "$work" && env -u ZAN_FONT_DIR ZAN_FONT_DIR="$fonts" ./own-memory) ||
  { echo "outside_build: own-memory program failed" >&2; exit 1; }

# pkg-config: the same hello, compiled and linked by hand.
if command -v pkg-config >/dev/null; then
  export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
  # shellcheck disable=SC2046,SC2086
  c++ -std=c++17 $flags "$source/examples/hello/hello.cpp" -o "$work/hello-pc" \
    $(pkg-config --cflags --libs zan-headless)
  "$here/run_example.sh" "$work/hello-pc" "$fonts" "$work/run-hello-pc" "$golden/hello.png" 45
fi

# Mistakes of a consumer project stop its configuration with a message.
mistake() {  # NAME COMPONENTS LIBRARIES EXPECTED-MESSAGE
  local dir=$work/mistake-$1
  mkdir -p "$dir"
  printf 'int main() { return 0; }\n' >"$dir/main.cpp"
  cat >"$dir/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(mistake LANGUAGES CXX)
find_package(zan CONFIG REQUIRED $2)
add_executable(program main.cpp)
target_link_libraries(program PRIVATE $3)
CMAKE
  if cmake -S "$dir" -B "$dir/build" -DCMAKE_PREFIX_PATH="$prefix" >"$dir/out.txt" 2>&1; then
    echo "outside_build: a project linking '$3' with '$2' configured" >&2; exit 1
  fi
  grep -q "$4" "$dir/out.txt" || { echo "outside_build: no message '$4':" >&2; cat "$dir/out.txt" >&2; exit 1; }
}
mistake no-backend "" "zan::zan" "links zan::zan but no backend"
mistake no-component "COMPONENTS headless" "zan::zan zan::sdl" "links zan::sdl, which find_package(zan) did not"
echo "outside_build: installed package, examples, pkg-config and configure-time checks passed"
