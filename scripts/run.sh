#!/usr/bin/env bash
# Installs what is missing, builds the game and its assets (nothing else) and
# starts it (the release configuration). Escape quits.
#   scripts/run.sh [--jobs N] [game options]   e.g. --window 1280x720
# The job count also comes from JOBS; the default is every processor.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${JOBS:-}"
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs="${2:-}"; shift 2 || { echo "run.sh: --jobs needs a number" >&2; exit 2; } ;;
    --jobs=*) jobs="${1#--jobs=}"; shift ;;
    *) args+=("$1"); shift ;;
  esac
done
jobs="${jobs:-$(nproc 2>/dev/null || echo 4)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "run.sh: the job count must be a positive whole number, not '$jobs'" >&2
  exit 2
fi

bash scripts/setup.sh
cmake -S . -B build -DGAME_RELEASE=ON >/dev/null
cmake --build build -j "$jobs" --target match3battle
exec ./build/game/match3battle "${args[@]}"
