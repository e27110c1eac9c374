#!/usr/bin/env bash
# Stage of tools/test.sh: checks that every C++ file keeps the one format of .clang-format, builds
# everything, tests and benchmarks, warnings as errors, and runs every test (the window's
# offscreen).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/install-deps.sh --checks
# Debian's clang-format, over every C++ file git knows.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIN_WERROR=ON
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
