#!/usr/bin/env bash
# The project's whole check, stage by stage; each stage is a script of tools/stages/ that also
# runs alone (bash tools/stages/package.sh). Warnings are errors in every build made here.
#   build-and-tests  everything built, every test run
#   window           the run command's build, its window started offscreen
#   web              the web page built to WebAssembly and used in headless Chromium
#   package          the Debian package built twice from two clones, compared, checked
#   sanitizers       every test under AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz             each fuzz target for a bounded time
set -euo pipefail
cd "$(dirname "$0")/.."
for stage in build-and-tests window web package sanitizers fuzz; do
  echo "==== stage $stage"
  start=$SECONDS
  bash "tools/stages/$stage.sh"
  echo "==== stage $stage passed in $((SECONDS - start)) s"
done
