#!/usr/bin/env bash
# Builds the Debian package of Tarvin into dist/: the Release build of the run command, installed
# under /usr, with dependencies worked out from the binaries. Reproducible: every time in the
# archive is the last commit's (SOURCE_DATE_EPOCH, unless already set), so two builds of the same
# commit give the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --package
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git rev-parse --git-dir >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi
# The files' modes in the archive are those they were installed with.
umask 022
bash tools/build-release.sh build-package -DTARVIN_WERROR=OFF -DCMAKE_INSTALL_PREFIX=/usr
rm -rf dist
mkdir -p dist
(cd build-package && cpack -G DEB -B "$PWD/../dist")
rm -rf dist/_CPack_Packages
ls dist/*.deb
