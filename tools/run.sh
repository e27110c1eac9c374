#!/usr/bin/env bash
# Installs what is missing, builds Tarvin and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTARVIN_BUILD_TESTS=OFF -DTARVIN_BUILD_BENCH=OFF
cmake --build build -j"$(nproc)"
exec ./build/app/tarvin
