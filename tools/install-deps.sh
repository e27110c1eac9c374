#!/usr/bin/env bash
# Installs what building and running Tarvin needs on Debian 12 (run as root), with its tests and
# benchmarks. --package adds what tools/package.sh needs; --checks adds that and what the
# project's own checks in tools/test.sh use besides (the fuzz build, the package's validators,
# lintian, the locale data that the check of the Russian manual page makes its locale from, the
# iCalendar peer and the PNG peers, clang-format for the format check).
set -euo pipefail
packages=(
  cmake make g++ pkg-config python3
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
  googletest libgtest-dev libgif-dev
  libical-dev libpng-dev libjpeg-dev libwebp-dev tzdata
)
package_tools=(dpkg-dev file)
check_tools=(clang clang-format libclang-rt-14-dev llvm desktop-file-utils appstream man-db groff-base lintian locales git
  python3-dateutil python3-pil optipng imagemagick pngquant python3-skimage)
case "${1:-}" in
  "") ;;
  --package) packages+=("${package_tools[@]}") ;;
  --checks) packages+=("${package_tools[@]}" "${check_tools[@]}") ;;
  *) echo "usage: $0 [--package | --checks]" >&2; exit 2 ;;
esac
bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
