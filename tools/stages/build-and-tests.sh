#!/usr/bin/env bash
# Stage of tools/test.sh: builds everything, tests and benchmarks, warnings as errors, and runs
# every test (the window's offscreen).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/install-deps.sh --checks
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIN_WERROR=ON
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
