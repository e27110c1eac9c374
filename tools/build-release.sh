#!/usr/bin/env bash
# Builds what the run command starts: the window and tarvin-cli in Release, without tests or
# benchmarks, into the folder $1; further arguments go to cmake's configure step. The run
# command, the package and CI's check of the run command all build through here.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1
shift
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release -DTARVIN_BUILD_TESTS=OFF -DTARVIN_BUILD_BENCH=OFF "$@"
cmake --build "$folder" -j"$(nproc)"
