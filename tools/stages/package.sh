#!/usr/bin/env bash
# Stage of tools/test.sh: the Debian package of the last commit, built by tools/package.sh in two
# fresh clones, must come out byte for byte the same; that package goes to dist/ and
# tools/check-package.sh checks it (lintian, validators, and as root an install and removal).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/install-deps.sh --checks
commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "note: uncommitted changes are not in the package; it is built from $commit" >&2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for clone in first second; do
  git clone --quiet --shared --no-checkout "$PWD" "$work/$clone"
  git -C "$work/$clone" checkout --quiet --detach "$commit"
  start=$SECONDS
  bash "$work/$clone/tools/package.sh" >"$work/$clone.log" 2>&1 || { tail -n 40 "$work/$clone.log" >&2; exit 1; }
  echo "package built in the $clone clone in $((SECONDS - start)) s"
done
first=$(ls "$work"/first/dist/tarvin_*.deb)
second=$(ls "$work"/second/dist/tarvin_*.deb)
if ! cmp "$first" "$second"; then
  echo "two builds of $commit gave different packages:" >&2
  diff <(dpkg-deb -c "$first"; ar tv "$first") <(dpkg-deb -c "$second"; ar tv "$second") >&2 || true
  exit 1
fi
echo "two clones of $commit gave the same package: $(sha256sum "$first" | cut -d' ' -f1)"
rm -rf dist
mkdir -p dist
cp "$first" dist/
bash tools/check-package.sh "$work/first/build-package"
