#!/usr/bin/env bash
# Checks the Debian package in dist/ as a distribution would: lintian passes it (errors and
# warnings fail, the info tags are shown), the desktop entry, the AppStream metadata and the
# manual pages validate, and tarvin-cli run from the unpacked package renders a month byte for
# byte as the build in $1 does. As root on a machine without tarvin, it also installs the
# package with dpkg -i, reads the manual pages in English and in Russian, and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
reference_cli=$1/cli/tarvin-cli
deb=$(ls dist/tarvin_*.deb)
version=$(dpkg-deb -f "$deb" Version)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/unpacked"
share=$root/unpacked/usr/share

lintian --info --fail-on error,warning "$deb"
desktop-file-validate "$share/applications/tarvin.desktop"
appstreamcli validate --no-net "$share/metainfo/org.tarvin.Tarvin.metainfo.xml"
grep -q "<release version=\"$version\"" "$share/metainfo/org.tarvin.Tarvin.metainfo.xml"
for page in "$share"/man/man1/*.1.gz "$share"/man/ru/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings" >&2
    exit 1
  fi
  zcat "$page" | grep -q "^\.TH .* $version\"" || { echo "$page: not of version $version" >&2; exit 1; }
done
[ "$(ls "$share"/man/man1)" = "$(ls "$share"/man/ru/man1)" ]

"$root/unpacked/usr/bin/tarvin-cli" 2025-02 -o "$root/packaged.gif"
"$reference_cli" 2025-02 -o "$root/built.gif"
cmp "$root/packaged.gif" "$root/built.gif"

if [ "$(id -u)" != 0 ] || dpkg-query -W tarvin >/dev/null 2>&1; then
  echo "package checked without installing it (needs root and no tarvin installed): $deb"
  exit 0
fi

# Installed as a user installs it, where that leaves nothing of someone's own behind: as root, on
# a machine without tarvin installed; removed again afterwards, after which none of its files
# may be left (a folder that was there before may stay).
mapfile -t paths < <(dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | sed 's|/$||' | grep -v '^$')
before=$root/before
for path in "${paths[@]}"; do [ -e "$path" ] && echo "$path"; done >"$before" || true
formatted_pages() { find /var/cache/man -name 'tarvin*' 2>/dev/null | sort; }
formatted_pages >"$root/formatted-before"
dpkg -i "$deb" >/dev/null
trap 'dpkg -r tarvin >/dev/null 2>&1 || true; rm -rf "$root"' EXIT
[ "$(tarvin-cli --version)" = "tarvin-cli $version" ]
[ -s /usr/share/doc/tarvin/copyright ]
(cd "$root" && tarvin-cli 2025-02 -o installed.gif && cmp installed.gif built.gif)
desktop-file-validate /usr/share/applications/tarvin.desktop

# The manual page in the reader's language: English by default, Russian in a Russian locale,
# whichever was read first (man keeps formatted copies of pages it has shown). The Russian
# locale is made in a scratch folder, so the machine's own locales stay as they are.
mkdir -p "$root/locales"
localedef -i ru_RU -f UTF-8 "$root/locales/ru_RU.UTF-8"
read_page() {
  env -u LC_ALL -u LANGUAGE -u LC_MESSAGES LOCPATH="$root/locales" LANG="$1" MANWIDTH=80 man tarvin-cli
}
expect_page() {
  local language=$1 heading=$2 page
  page=$(read_page "$language")
  if ! grep -q "^$heading" <<<"$page" || ! grep -q "$version" <<<"$page"; then
    echo "man tarvin-cli under LANG=$language is not the page with \"$heading\" of version $version:" >&2
    head -n 5 <<<"$page" >&2
    exit 1
  fi
}
for language in C.UTF-8 ru_RU.UTF-8 C.UTF-8 C ru_RU.UTF-8; do
  case $language in
    ru_*) expect_page "$language" "ИМЯ" ;;
    *) expect_page "$language" "NAME" ;;
  esac
done

dpkg -r tarvin >/dev/null
trap 'rm -rf "$root"' EXIT
# The formatted copies that man made above are this check's, not the package's.
comm -13 "$root/formatted-before" <(formatted_pages) | xargs -r rm -f
for path in "${paths[@]}"; do [ -e "$path" ] && echo "$path"; done >"$root/after" || true
if ! diff "$before" "$root/after" >&2; then
  echo "dpkg -r tarvin left the files above (> lines) behind" >&2
  exit 1
fi
echo "package checked, installed, read and removed: $deb"
