#!/usr/bin/env bash
# Stage of tools/test.sh: the run command's own build (tools/build-release.sh), warnings as
# errors; its window must come up offscreen and still be running a few seconds later.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/install-deps.sh --checks
bash tools/build-release.sh build-run-check -DTARVIN_WERROR=ON
QT_QPA_PLATFORM=offscreen build-run-check/app/tarvin &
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
