#!/usr/bin/env bash
# Sets up the machine, builds everything twice and runs every test in both
# builds: with AddressSanitizer and UndefinedBehaviorSanitizer, and as the
# project ships (Release, optimized, the build the package is made from).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh

# A compiler cache left by an earlier run on this machine (the set-up
# installs ccache) makes the two builds much quicker; paths below the
# checkout count as relative, so another clone of the project finds them.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$top"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

build=${BUILD_DIR:-build-test}
release=${RELEASE_BUILD_DIR:-build-release}
# The sanitizer pass keeps line tables only (-g1): enough for the reports'
# file and line, and much less to write. The benchmarks build in the
# optimized pass, the only one whose figures mean anything.
cmake -S . -B "$build" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug -DLUMORA_SANITIZE=ON -DLUMORA_BENCH=OFF \
  -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
cmake -S . -B "$release" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DLUMORA_SANITIZE=OFF -DLUMORA_BENCH=ON
cmake --build "$build" -j "$(nproc)"
cmake --build "$release" -j "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for dir in "$build" "$release"; do
  echo "== tests of $dir"
  ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" || status=1
done
exit $status
