#!/usr/bin/env bash
# Stage of tools/test.sh: each fuzz target (CMake's list of them: build-fuzz/fuzz_targets.txt) runs
# for TARVIN_FUZZ_SECONDS (60) from its seed corpus, built by clang with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, as many at a time as there are cores. Any
# crash, leak, sanitizer report or failed check fails the stage; the input that caused it is kept
# in build-fuzz/artifacts (run the target on that file to see it again).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/install-deps.sh --checks
jobs=$(nproc)
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTARVIN_FUZZ=ON -DTARVIN_WERROR=ON
cmake --build build-fuzz -j"$jobs"
fuzz_seconds=${TARVIN_FUZZ_SECONDS:-60}
# One line per target: its name, its program, its seed corpus.
declare -A programs corpora
fuzz_targets=()
while IFS=$'\t' read -r target program corpus; do
  fuzz_targets+=("$target")
  programs[$target]=$program
  corpora[$target]=$corpus
done <build-fuzz/fuzz_targets.txt
rm -rf build-fuzz/runs
mkdir -p build-fuzz/runs build-fuzz/artifacts

fuzz() {
  local run=build-fuzz/runs/$1
  mkdir -p "$run/corpus"
  # What the fuzzer finds goes to a scratch corpus; the committed seeds stay as they are.
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "${programs[$1]}" \
      -max_total_time="$fuzz_seconds" -timeout=30 -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/"$1"- \
      "$run/corpus" "${corpora[$1]}" >"$run/log" 2>&1; then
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
printf '\n%-22s %8s %12s %8s %9s %8s\n' "fuzz target" seconds executions exec/s coverage crashes
for target in "${fuzz_targets[@]}"; do
  run=build-fuzz/runs/$target
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$run/log")
  coverage=$(grep -o 'cov: [0-9]*' "$run/log" | tail -n 1 | cut -d' ' -f2 || true)
  crashes=$(cat "$run/crashes")
  printf '%-22s %8s %12s %8s %9s %8s\n' "$target" "$fuzz_seconds" "${executions:-?}" "${rate:-?}" "${coverage:-?}" "$crashes"
  if ((crashes)); then
    failed=1
    echo "---- $target failed; the end of its log ($run/log):"
    grep -v '^    #[0-9]' "$run/log" | tail -n 30 || true
  fi
done
exit "$failed"
