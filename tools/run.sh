#!/usr/bin/env bash
# Installs what is missing, builds Tarvin and starts the window. A compiler's warning never stops
# this build; the project's own checks (tools/test.sh) are where warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build-release.sh build-run -DTARVIN_WERROR=OFF
exec ./build-run/app/tarvin
