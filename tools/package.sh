#!/usr/bin/env bash
# Builds the Debian package of Tarvin into dist/: the Release build of the run command, installed
# under /usr, with dependencies worked out from the binaries.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --package
bash tools/build-release.sh build-package -DTARVIN_WERROR=OFF -DCMAKE_INSTALL_PREFIX=/usr
rm -rf dist
mkdir -p dist
(cd build-package && cpack -G DEB -B "$PWD/../dist")
rm -rf dist/_CPack_Packages
ls dist/*.deb
