#!/usr/bin/env bash
# The web page: installs what is missing (run as root), builds the core to WebAssembly with
# Debian's emscripten over its own C libraries (tools/web-third-party.sh), gathers the page's
# static files in build-web/site, and serves that folder on http://127.0.0.1:8080/ (Ctrl+C stops).
#   --build-only   build, do not serve
#   --port N       serve on another port
# Any static web host can serve build-web/site as it stands: the page asks for nothing but its
# own files, and every file a person opens stays in the browser.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port=8080
while (($#)); do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port=$2; shift ;;
    *) echo "usage: $0 [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

# The libraries' -dev packages name the versions whose sources the page's build takes; tzdata is
# the zone database the page carries; librsvg2-bin draws the app's icons from the program's own.
packages=(emscripten cmake make dpkg-dev python3 libical-dev libpng-dev zlib1g-dev libjpeg-dev libgif-dev libwebp-dev
  pkg-config tzdata librsvg2-bin)
# A Node.js from elsewhere (with its own npm) serves as well as Debian's.
command -v npm >/dev/null || packages+=(npm)
bash tools/install-missing.sh "${packages[@]}"

# Debian's emscripten runs its optimiser on the system's Node.js with Debian's node modules.
export NODE_PATH=/usr/share/nodejs
start=$SECONDS
prefix=$(bash tools/web-third-party.sh build-web/third-party)
echo "the C libraries for WebAssembly ready in $((SECONDS - start)) s"

# From npm, in the versions named here: the ZIP writer of the year's files (a file of the page),
# and the page's checkers, Lighthouse (run on Debian's Chromium, CHROME_PATH; it downloads no
# browser) and axe-core, which the tests and bench/web use.
npm_packages=(fflate@0.8.2 lighthouse@12.2.3 axe-core@4.9.1)
for package in "${npm_packages[@]}"; do
  if [ "$(node -p "require('./build-web/npm/node_modules/${package%@*}/package.json').version" 2>/dev/null)" != "${package#*@}" ]; then
    npm install --silent --no-audit --no-fund --save-exact --prefix build-web/npm "${npm_packages[@]}"
    break
  fi
done
fflate=build-web/npm/node_modules/fflate

start=$SECONDS
# Built for size: the page's module is what a phone fetches before its first picture (under 1 MB
# with its script and the page's files; -O3 made it some 150 KB larger).
emcmake cmake -S . -B build-web/core -DCMAKE_BUILD_TYPE=MinSizeRel -DTARVIN_BUILD_APP=OFF \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" ${TARVIN_WEB_CMAKE_ARGS:-} >/dev/null
cmake --build build-web/core -j"${TARVIN_JOBS:-$(nproc)}" --target tarvin_web
site=build-web/site
rm -rf "$site"
mkdir -p "$site"
while read -r file; do cp "build-web/core/site/$file" "$site/"; done <build-web/core/site-files.txt
cp "$fflate/umd/index.js" "$site/fflate.js"
cp "$fflate/LICENSE" "$site/fflate.LICENSE"
# Last, once the site is whole: the service worker, named by the hash of these files.
cmake -DSITE="$site" -DWORKER=web/service_worker.js -P web/stamp_offline.cmake
echo "the page built in $((SECONDS - start)) s: $site, $(du -cb "$site"/* | tail -n 1 | cut -f1) bytes"

if ((serve)); then
  echo "serving the page on http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
fi
