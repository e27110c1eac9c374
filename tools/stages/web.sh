#!/usr/bin/env bash
# Stage of tools/test.sh: the web page built by tools/web.sh and used in Debian's Chromium,
# headless, by tests/web/page_test.py as a person would use it; every file it downloads must equal
# tarvin-cli's bytes; then the picture behind the calendar, chosen, placed and dragged
# (tests/web/picture_test.py); then tests/web/phone_test.py at a phone's sizes and a desktop's (layout, touch
# targets, keyboard, messages, dropped files, axe-core); then with a slow connection and with none
# (tests/web/offline_test.py); then its speed, Lighthouse's scores and axe-core's count
# (bench/web/page_speed.py). Says how long each part took: the installs, the C libraries for
# WebAssembly (built once, then reused from build-web/third-party), the page, the browser runs.
set -euo pipefail
cd "$(dirname "$0")/../.."
timed() {
  local what=$1 start=$SECONDS
  shift
  "$@"
  echo "---- $what: $((SECONDS - start)) s"
}
build_cli() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIN_WERROR=ON >/dev/null
  cmake --build build -j"$(nproc)" --target tarvin-cli
}
install() {
  bash tools/install-deps.sh
  bash tools/install-missing.sh chromium chromium-driver python3-selenium
}
timed "installs (the browser, its driver, selenium)" install
timed "tarvin-cli, the bytes to compare with" build_cli
timed "the page (tools/web.sh --build-only)" env TARVIN_WEB_CMAKE_ARGS=-DTARVIN_WERROR=ON bash tools/web.sh --build-only
timed "the browser cases" /usr/bin/python3 tests/web/page_test.py build-web/site build/cli/tarvin-cli
timed "the picture behind the calendar (tests/web/picture_test.py)" \
  /usr/bin/python3 tests/web/picture_test.py build-web/site build/cli/tarvin-cli
timed "the page on a phone's screen and a desktop's, axe-core" /usr/bin/python3 tests/web/phone_test.py build-web/site \
  build-web/npm/node_modules/axe-core/axe.min.js
timed "the page slow, offline and rebuilt (tests/web/offline_test.py)" \
  /usr/bin/python3 tests/web/offline_test.py build-web/site build/cli/tarvin-cli
timed "the page's speed beside the desktop's, and a first visit's cost (bench/web/page_speed.py)" /usr/bin/python3 bench/web/page_speed.py build-web/site build/cli/tarvin-cli
