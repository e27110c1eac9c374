#!/usr/bin/env bash
# Runs every case of a list with two builds of tarvin-cli and compares what they write, byte for
# byte: the common part of compare-cli-bytes.sh and compare-cli-background-bytes.sh.
#   bash tools/compare-cli-runs.sh OLD-TARVIN-CLI NEW-TARVIN-CLI JOBS CASES
# CASES has one run a line: a case name, then the arguments after the program's name, separated
# by tabs. A run whose first argument is a month (2025-05) writes "file"; a year, its folder.
# Prints the number of runs and files compared and every difference; exit status 1 on any.
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: $0 OLD-TARVIN-CLI NEW-TARVIN-CLI JOBS CASES" >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
jobs=$3
cases=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each run writes into a folder of its own, so that a year's twelve files are compared too.
run_case() {
  local program=$1 out=$2 name=$3
  shift 3
  mkdir -p "$out/$name"
  cd "$out/$name"
  if [[ $1 == *-* ]]; then
    "$program" "$@" -o file 2>stderr || echo "status $?" >>stderr
  else
    "$program" "$@" --out-dir . 2>stderr || echo "status $?" >>stderr
  fi
}

# A line of the cases: its fields, split at the tabs.
run_line() {
  local fields
  IFS=$'\t' read -r -a fields <<<"$3"
  run_case "$1" "$2" "${fields[@]}"
}
export -f run_case run_line

for side in old new; do
  program=$old
  [[ $side == new ]] && program=$new
  # shellcheck disable=SC2016
  xargs -d '\n' -n 1 -P "$jobs" bash -c 'run_line "$@"' _ "$program" "$work/$side" <"$cases"
done

# A run that failed in both builds would compare equal: every run must have written its file.
runs=$(wc -l <"$cases")
if [[ $(find "$work/old" -mindepth 1 -maxdepth 1 -type d | wc -l) -ne $runs ]]; then
  echo "not every run of the old build left its folder" >&2
  exit 1
fi
for dir in "$work"/old/*/; do
  if grep -q '^status ' "$dir/stderr" || [[ -z $(find "$dir" -type f ! -name stderr) ]]; then
    echo "the old build failed or wrote nothing: $(basename "$dir")" >&2
    cat "$dir/stderr" >&2
    exit 1
  fi
done

files=$(find "$work/old" -type f ! -name stderr | wc -l)
if diff -r "$work/old" "$work/new" >"$work/diff"; then
  echo "same bytes: $runs runs, $files files (and their standard error)"
else
  cat "$work/diff"
  echo "DIFFERENT: see above ($runs runs, $files files)"
  exit 1
fi
