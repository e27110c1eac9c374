#!/usr/bin/env bash
# Compares the files two builds of tarvin-cli write with a picture behind the calendar, byte for
# byte: the sibling of compare-cli-bytes.sh for --background. The pictures are scikit-image's
# sample photos (PNG and JPEG, grey, with and without alpha) and two 4000 x 3000 JPEGs made with
# ImageMagick from one of them: a typical photo, a grainy worst case, and that one again as a
# camera held on its side stores it (EXIF orientation 6); any files named after JOBS join them.
# Each is put behind months at several phones, fits, focus points, places, calendar sizes,
# roles and formats, and a folder of them behind a whole year.
#   bash tools/compare-cli-background-bytes.sh OLD/tarvin-cli NEW/tarvin-cli [JOBS [PICTURE ...]]
# Prints the number of runs and files compared and every difference; exit status 1 on any.
set -euo pipefail

if [[ $# -lt 2 ]]; then
  echo "usage: $0 OLD-TARVIN-CLI NEW-TARVIN-CLI [JOBS [PICTURE ...]]" >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
jobs=${3:-4}
shift $(($# < 3 ? $# : 3))
samples=/usr/lib/python3/dist-packages/skimage/data
fixtures=$(realpath "$(dirname "$0")/../tests/web/fixtures")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pictures=$work/pictures
mkdir -p "$pictures"
for name in astronaut.png coffee.png chelsea.png camera.png logo.png motorcycle_left.png hubble_deep_field.jpg; do
  if [[ ! -f $samples/$name ]]; then
    echo "scikit-image's sample $samples/$name is missing (python3-skimage)" >&2
    exit 2
  fi
  cp "$samples/$name" "$pictures/"
done
if ! command -v convert >/dev/null; then
  echo "ImageMagick's convert is needed to make the 12-megapixel JPEGs" >&2
  exit 2
fi
convert "$samples/astronaut.png" -resize '4000x3000!' -attenuate 0.08 +noise Gaussian -quality 90 "$pictures/typical12.jpg"
convert "$samples/astronaut.png" -resize '4000x3000!' -attenuate 2 +noise Gaussian -quality 92 "$pictures/grainy12.jpg"
convert "$pictures/grainy12.jpg" -orient RightTop "$pictures/sideways12.jpg"
for extra in "$@"; do cp "$extra" "$pictures/"; done
mkdir -p "$work/folder"
cp "$pictures"/*.png "$pictures/hubble_deep_field.jpg" "$work/folder/"

big=(typical12.jpg grainy12.jpg sideways12.jpg)
phones=("Sony Ericsson K700" "Sony Ericsson S700" "Nokia 6230" "Sony Ericsson T300" "Siemens S65")

# One line per run: a case name, then the arguments after the program's name, separated by tabs
# (the phones' names hold spaces).
cases=$work/cases
{
  for picture in "$pictures"/*; do
    base=$(basename "$picture")
    for p in "${!phones[@]}"; do
      printf 'p-%s-%s\t2027-05\t--phone\t%s\t--background\t%s\n' "$base" "$p" "${phones[$p]}" "$picture"
      printf 'c-%s-%s\t2026-02\t--phone\t%s\t--background\t%s\t--background-fit\tcontain\n' "$base" "$p" \
        "${phones[$p]}" "$picture"
    done
    for place in top-left top right center bottom-left bottom; do
      printf 'a-%s-%s\t2025-11\t--phone\tSony Ericsson K700\t--background\t%s\t--calendar-at\t%s\t--background-focus\t20,80\n' \
        "$base" "$place" "$picture" "$place"
    done
    for format in png jpeg; do
      printf 'f-%s-%s\t2027-05\t--phone\tSony Ericsson S700\t--background\t%s\t--format\t%s\n' "$base" "$format" \
        "$picture" "$format"
    done
    printf 'r-%s\t2027-05\t--phone\tSony Ericsson S700\t--background\t%s\t--calendar-scale\t1\t--picture-roles\tbackground,digits-back,weekend\t--scheme\t%s\t--marks\t%s\n' \
      "$base" "$picture" "$fixtures/scheme.tvc" "$fixtures/marks.tvd"
    printf 's-%s\t2027-05\t--phone\tSony Ericsson K750\t--background\t%s\t--as-phone\n' "$base" "$picture"
  done
  for name in "${big[@]}"; do
    for screen in 101x80 176x220 240x320 1024x768; do
      for fit in cover contain; do
        printf 'b-%s-%s-%s\t2027-05\t--screen\t%s\t--background\t%s\t--background-fit\t%s\n' "$name" "$screen" "$fit" \
          "$screen" "$pictures/$name" "$fit"
      done
    done
  done
  printf 'y-folder\t2027\t--phone\tSony Ericsson K700\t--background\t%s\n' "$work/folder"
} >"$cases"

bash "$(dirname "$0")/compare-cli-runs.sh" "$old" "$new" "$jobs" "$cases"
