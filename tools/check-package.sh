#!/usr/bin/env bash
# Checks the Debian package in dist/ as a distribution would: the desktop entry, the AppStream
# metadata and the manual pages validate, and tarvin-cli run from the unpacked package renders a
# month byte for byte as the build in $1 does; as root, it also installs with dpkg -i.
set -euo pipefail
cd "$(dirname "$0")/.."
reference_cli=$1/cli/tarvin-cli
deb=$(ls dist/tarvin_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/unpacked"
share=$root/unpacked/usr/share

desktop-file-validate "$share/applications/tarvin.desktop"
appstreamcli validate --no-net "$share/metainfo/org.tarvin.Tarvin.metainfo.xml"
for page in "$share"/man/man1/tarvin.1 "$share"/man/man1/tarvin-cli.1; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings" >&2
    exit 1
  fi
done

"$root/unpacked/usr/bin/tarvin-cli" 2025-02 -o "$root/packaged.gif"
"$reference_cli" 2025-02 -o "$root/built.gif"
cmp "$root/packaged.gif" "$root/built.gif"

# Installed as a user installs it, where that leaves nothing of someone's own behind: as root, on
# a machine without tarvin installed; removed again afterwards.
if [ "$(id -u)" = 0 ] && ! dpkg-query -W tarvin >/dev/null 2>&1; then
  dpkg -i "$deb" >/dev/null
  trap 'dpkg -r tarvin >/dev/null; rm -rf "$root"' EXIT
  [ "$(tarvin-cli --version)" = "tarvin-cli 1.2" ]
  man -w tarvin-cli >/dev/null
  (cd "$root" && tarvin-cli 2025-02 -o installed.gif && cmp installed.gif built.gif)
  desktop-file-validate /usr/share/applications/tarvin.desktop
fi
echo "package checked: $deb"
