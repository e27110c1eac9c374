#!/usr/bin/env bash
# Stage of tools/test.sh: every test again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (Debug, no benchmarks); any report fails the test that made it.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/install-deps.sh --checks
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTARVIN_SANITIZE=ON -DTARVIN_BUILD_BENCH=OFF -DTARVIN_WERROR=ON
cmake --build build-sanitize -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
