#!/usr/bin/env bash
# Compares the files two builds of tarvin-cli write, byte for byte, over a broad set of runs:
# months of several years, every screen size from the T300's to 4096 x 4096, every colour
# reduction and dither method, GIF and PNG, with the colour scheme and marks fixtures of tests/.
# Meant for a change that must not move one byte (a faster road to the same file): build
# tarvin-cli from the commit before it in a separate folder and from the change, then
#   bash tools/compare-cli-bytes.sh OLD/tarvin-cli NEW/tarvin-cli [JOBS]
# Prints the number of runs and files compared and every difference; exit status 1 on any.
set -euo pipefail

if [[ $# -lt 2 ]]; then
  echo "usage: $0 OLD-TARVIN-CLI NEW-TARVIN-CLI [JOBS]" >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
jobs=${3:-4}
fixtures=$(realpath "$(dirname "$0")/../tests/web/fixtures")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every reduction and dither name, as the old build's --help lists them.
help=$("$old" --help)
reductions=$(sed -n '/^  --reduce/,/^  --dither/p' <<<"$help" | head -n -1 | grep -o '[a-z0-9-]\+ —' | sed 's/ —//')
dithers=$(sed -n '/^  --dither/,/^  --phone/p' <<<"$help" | head -n -1 | sed 's/--dither СПОСОБ//' |
  grep -o '\b[a-z][a-z-]*[a-z]\b')
if [[ $(wc -w <<<"$reductions") -lt 2 || $(wc -w <<<"$dithers") -lt 2 ]]; then
  echo "the reductions and dither methods cannot be read from --help" >&2
  exit 2
fi
echo "reductions: $(tr "\n" " " <<<"$reductions")"
echo "dithers: $(tr "\n" " " <<<"$dithers")"

small="101x80 96x65 128x160 176x220 240x320"
colours=("" "--scheme $fixtures/scheme.tvc" "--scheme $fixtures/scheme.tvc --marks $fixtures/marks.tvd")

# One line per run: a case name and the arguments after the program's name (none holds a space:
# the spaces become the tabs between them).
cases=$work/cases
{
  # Every reduction, dither and format at the small sizes, with the scheme and the marks.
  for screen in $small; do
    for reduce in $reductions; do
      for dither in $dithers; do
        for format in gif png; do
          echo "s-$screen-$reduce-$dither-$format 2025-05 --screen $screen --reduce $reduce --dither $dither" \
            "--format $format ${colours[2]}"
        done
      done
    done
  done
  # Whole years with the default reduction, in each colour set at the small sizes.
  for year in 1999 2024 2025 2100; do
    for screen in $small; do
      for i in "${!colours[@]}"; do
        echo "y-$year-$screen-$i $year --screen $screen ${colours[$i]}"
      done
    done
    echo "y-$year-1024x768 $year --screen 1024x768 ${colours[2]}"
  done
  # The larger screens: every reduction and dither at 1024 x 768, fewer pairs at 4096 x 4096.
  for reduce in $reductions; do
    for dither in $dithers; do
      echo "l-1024-$reduce-$dither 2026-05 --screen 1024x768 --reduce $reduce --dither $dither ${colours[1]}"
    done
    echo "l-4096-$reduce 2026-05 --screen 4096x4096 --reduce $reduce ${colours[2]}"
  done
  for dither in floyd-steinberg burkes; do
    echo "l-4096-cube-$dither 2025-12 --screen 4096x4096 --dither $dither ${colours[1]}"
  done
  for format in gif png; do
    echo "l-4096-default-$format 2025-02 --screen 4096x4096 --format $format"
  done
} | sed "s/ *$//" | tr ' ' '\t' >"$cases"

bash "$(dirname "$0")/compare-cli-runs.sh" "$old" "$new" "$jobs" "$cases"
