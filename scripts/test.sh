#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
#   scripts/test.sh             the normal build (build/)
#   scripts/test.sh --sanitize  address and undefined-behaviour sanitizers (build-asan/)
#   --jobs N (or JOBS=N)        build and test jobs; the default is every processor
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
extra=()
jobs="${JOBS:-}"
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize)
      dir=build-asan
      extra=(-DGAME_SANITIZE=ON -DGAME_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
      shift ;;
    --jobs) jobs="${2:-}"; shift 2 || { echo "test.sh: --jobs needs a number" >&2; exit 2; } ;;
    --jobs=*) jobs="${1#--jobs=}"; shift ;;
    *) echo "test.sh: unknown option $1 (usage: test.sh [--sanitize] [--jobs N])" >&2; exit 2 ;;
  esac
done
jobs="${jobs:-$(nproc 2>/dev/null || echo 4)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "test.sh: the job count must be a positive whole number, not '$jobs'" >&2
  exit 2
fi

bash scripts/setup.sh

# The build runs the generators, so the sanitizer settings apply to it too.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"

cmake -S . -B "$dir" -DGAME_TESTS=ON -DGAME_WERROR=ON "${extra[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
# No display and no audio device are needed: the tests run headless.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
