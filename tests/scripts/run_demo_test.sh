#!/usr/bin/env bash
# scripts/run-demo.sh with stand-ins for setup.sh and cmake (nothing is installed or built): its
# arguments reach frost-demo, the build it configures keeps the tools (so that installing that
# build installs fontgen and frost-record), and without a display it names a frost-record that
# it has built.
#   run_demo_test.sh SOURCE_DIR WORK_DIR
set -uo pipefail
source=$1 work=$2
rm -rf "$work" && mkdir -p "$work/tree/scripts" "$work/bin" || exit 1
cp "$source/scripts/run-demo.sh" "$work/tree/scripts/"
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/tree/scripts/setup.sh"
# cmake: logs its arguments; a build makes each target an executable that logs its own.
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$ZAN_TEST_LOG/cmake.txt"
if [ "$1" = "--build" ]; then
  mkdir -p "$2/run"
  shift 2
  while [ $# -gt 0 ]; do
    if [ "$1" = "--target" ]; then
      shift
      while [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; do
        printf '#!/usr/bin/env bash\necho "$*" >"%s/%s-args.txt"\n' "$ZAN_TEST_LOG" "$1" >"build/run/$1"
        chmod +x "build/run/$1"
        shift
      done
    else
      shift
    fi
  done
fi
STUB
chmod +x "$work/bin/cmake"
export ZAN_TEST_LOG=$work PATH="$work/bin:$PATH"

status=0
fail() { echo "run_demo_test: $*"; status=1; }

DISPLAY=:99 bash "$work/tree/scripts/run-demo.sh" --windowed --font-dir /some/fonts >"$work/out.txt" 2>&1 ||
  fail "run with a display failed: $(cat "$work/out.txt")"
[ "$(cat "$work/frost-demo-args.txt" 2>/dev/null)" = "--windowed --font-dir /some/fonts" ] ||
  fail "frost-demo got '$(cat "$work/frost-demo-args.txt" 2>/dev/null)', not the script's arguments"
grep -q -- "-DZAN_BUILD_TOOLS=ON" "$work/cmake.txt" || fail "the build is configured without the tools"
grep -q -- "-DZAN_BUILD_TOOLS=OFF" "$work/cmake.txt" && fail "the build is configured with the tools off"

rm -f "$work/frost-demo-args.txt"
if env -u DISPLAY -u WAYLAND_DISPLAY bash "$work/tree/scripts/run-demo.sh" >"$work/out.txt" 2>&1; then
  fail "run without a display succeeded"
fi
grep -q "no display" "$work/out.txt" || fail "no 'no display' message: $(cat "$work/out.txt")"
recorder=$(grep -o '/[^ ]*/frost-record' "$work/out.txt" | head -n1)
[ -n "$recorder" ] && [ -x "$recorder" ] || fail "the message names no frost-record that was built: $(cat "$work/out.txt")"
[ ! -e "$work/frost-demo-args.txt" ] || fail "frost-demo was started without a display"
[ $status -eq 0 ] && echo "run_demo_test: arguments passed on, tools kept, recorder built"
exit $status
