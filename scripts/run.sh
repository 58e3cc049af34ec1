#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the game full screen
# (the release configuration). Escape quits.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build -DGAME_RELEASE=ON >/dev/null
cmake --build build -j "$jobs"
exec ./build/game/match3battle
