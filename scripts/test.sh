#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
#   scripts/test.sh             the normal build (build/)
#   scripts/test.sh --sanitize  address and undefined-behaviour sanitizers (build-asan/)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

dir=build
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  extra=(-DGAME_SANITIZE=ON -DGAME_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
jobs=$(nproc 2>/dev/null || echo 4)

# The build runs the generators, so the sanitizer settings apply to it too.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"

cmake -S . -B "$dir" -DGAME_TESTS=ON -DGAME_WERROR=ON "${extra[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
# No display and no audio device are needed: the tests run headless.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
