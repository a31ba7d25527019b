#!/usr/bin/env bash
# Builds the settings dialog's resources and photographs the dialog with each of
# its pages, and the custom paper dialog, in English, on a private Xvfb.
#
#   scripts/screenshots.sh [--long]
#
# The pictures go to $BUILD_DIR/screenshots (default build-screens/screenshots);
# --long photographs the pages with every caption half as long again, as a
# translation may be, into screenshots/long.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-screens}
out=$build/screenshots
mode=()
if [ "${1:-}" = "--long" ]; then
  out=$out/long
  mode=(--long)
fi

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug > /dev/null
cmake --build "$build" --target dialog_screens
mkdir -p "$out"
rm -f "$out"/*.png
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} NO_AT_BRIDGE=1 GDK_BACKEND=x11 "$top/tests/resources/with-xvfb.sh" \
  "$build/tests/resources/dialog_screens" "$out" "${mode[@]}"
echo "screenshots in $out"
