#!/usr/bin/env bash
# Installs what is missing, builds Tarvin and renders this month's wallpaper.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTARVIN_BUILD_TESTS=OFF
cmake --build build -j"$(nproc)"
out="$PWD/wallpapers"
mkdir -p "$out"
month=$(date +%Y-%m)
./build/cli/tarvin-cli "$month" -o "$out/$month.gif"
echo "Обои на $month: $out/$month.gif"
