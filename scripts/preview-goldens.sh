#!/usr/bin/env bash
# Writes the golden pictures of the previews (tests/data/preview/*.png)
# afresh from the embedded artwork, after a change of the artwork or of the
# composition that is meant. Look at the contact sheets it names before
# committing the new pictures.
#
#   scripts/preview-goldens.sh
#
# Builds in $BUILD_DIR (default build-goldens); needs no display.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-goldens}

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target dialog_preview_tests
LUMORA_REGENERATE_PREVIEW_GOLDENS=1 "$build/tests/dialog/preview/dialog_preview_tests" \
  --gtest_filter='*PreviewGolden.*'
echo "golden pictures in $top/tests/data/preview"
echo "contact sheets: $build/tests/dialog/preview/*-contact-sheet.png"
