# Start shared by the recorder's script tests, sourced with the test's own arguments
# (FROST_RECORD PICTURE_DIR): sets `record` and `pictures`, makes a scratch folder holding the
# font pictures, enters it (it is removed at exit), and defines `fail`, which counts in
# `failures`.
record=${1:?usage: $(basename "$0") FROST_RECORD PICTURE_DIR}
pictures=${2:?usage: $(basename "$0") FROST_RECORD PICTURE_DIR}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$pictures"/*.bmp "$work"/ || { echo "no font pictures in $pictures"; exit 1; }
cd "$work" || exit 1

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
