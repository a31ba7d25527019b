#!/usr/bin/env bash
# Sets up, builds the driver as it ships (Release) and makes its Debian
# package from the install rules (cmake/LumoraInstall.cmake) with CPack.
#
#   scripts/package.sh                 the package goes to build-release/package/
#   OUT_DIR=folder scripts/package.sh  ... or to folder
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh

build=${BUILD_DIR:-build-release}
out=${OUT_DIR:-$build/package}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORA_SANITIZE=OFF -DLUMORA_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
cpack --config "$build/CPackConfig.cmake" -B "$out"
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb
