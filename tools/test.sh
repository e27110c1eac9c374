#!/usr/bin/env bash
# Installs what is missing, builds Tarvin and runs every test: once in the normal build and once
# under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a bounded time.
# It also builds what the run command builds and starts that window, and builds and checks the
# Debian package. Warnings are errors in every build made here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --checks
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIN_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# The run command's own build, warnings as errors: the window must come up and still be running
# a few seconds later.
bash tools/build-release.sh build-run-check -DTARVIN_WERROR=ON
build-run-check/app/tarvin &
window=$!
sleep 5
if ! kill -0 "$window" 2>/dev/null; then
  wait "$window" || true
  echo "the window of the run command's build did not stay up" >&2
  exit 1
fi
kill "$window"
wait "$window" 2>/dev/null || true
echo "the run command's window came up and kept running"

bash tools/package.sh
bash tools/check-package.sh build-run-check

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTARVIN_SANITIZE=ON -DTARVIN_BUILD_BENCH=OFF -DTARVIN_WERROR=ON
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# Fuzzing: each target of tests/fuzz runs for TARVIN_FUZZ_SECONDS (60) from its seed corpus, built
# by clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, as many at a time as
# there are cores. Any crash, leak, sanitizer report or failed check fails the run; the input that
# caused it is kept in build-fuzz/artifacts (run the target on that file to see it again).
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTARVIN_FUZZ=ON -DTARVIN_WERROR=ON
cmake --build build-fuzz -j"$jobs"
fuzz_seconds=${TARVIN_FUZZ_SECONDS:-60}
fuzz_targets=(text_to_color settings_loaders gif_writer ics_reader)
rm -rf build-fuzz/runs
mkdir -p build-fuzz/runs build-fuzz/artifacts

fuzz() {
  local run=build-fuzz/runs/$1
  mkdir -p "$run/corpus"
  # What the fuzzer finds goes to a scratch corpus; the committed seeds stay as they are.
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 build-fuzz/tests/fuzz/fuzz_"$1" \
      -max_total_time="$fuzz_seconds" -timeout=30 -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/"$1"- \
      "$run/corpus" tests/fuzz/"$1"/corpus >"$run/log" 2>&1; then
    echo 0 >"$run/crashes"
  else
    echo 1 >"$run/crashes"
  fi
}

running=0
for target in "${fuzz_targets[@]}"; do
  fuzz "$target" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
printf '\n%-18s %8s %12s %8s %9s %8s\n' "fuzz target" seconds executions exec/s coverage crashes
for target in "${fuzz_targets[@]}"; do
  run=build-fuzz/runs/$target
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$run/log")
  coverage=$(grep -o 'cov: [0-9]*' "$run/log" | tail -n 1 | cut -d' ' -f2 || true)
  crashes=$(cat "$run/crashes")
  printf '%-18s %8s %12s %8s %9s %8s\n' "$target" "$fuzz_seconds" "${executions:-?}" "${rate:-?}" "${coverage:-?}" "$crashes"
  if ((crashes)); then
    failed=1
    echo "---- fuzz_$target failed; the end of its log ($run/log):"
    grep -v '^    #[0-9]' "$run/log" | tail -n 30 || true
  fi
done
exit "$failed"
