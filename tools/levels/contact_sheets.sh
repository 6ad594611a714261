#!/bin/sh
# Contact sheets of the world levels: for each world one PNG with its
# fifteen levels, each as it opens in place mode and zoomed out, in two
# columns per level. Run from the source tree after a build:
#   tools/levels/contact_sheets.sh [OUT_DIR]     (default docs/levels)
set -eu
out=${1:-docs/levels}
bin=build/blockwright
sheet=build/tools/levels/levelsheet
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
for w in a b c d; do
  pics=""
  for i in 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15; do
    id=$w$i.${w}lv
    # Open the level with the L key, look at it, then zoom out (End).
    cat > "$work/s.txt" <<SCRIPT
0 answer_file $id
120 key_down 76
121 key_up 76
250 screenshot $work/$w$i-place.png
260 key_down 35
261 key_up 35
280 screenshot $work/$w$i-zoom.png
SCRIPT
    "$bin" --headless --seed 7 --script "$work/s.txt" --frames 282 >/dev/null
    pics="$pics $work/$w$i-place.png $work/$w$i-zoom.png"
  done
  # shellcheck disable=SC2086
  "$sheet" "$out/world-$w.png" 6 $pics
  echo "$out/world-$w.png"
done
