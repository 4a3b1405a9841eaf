#!/usr/bin/env bash
# A run recorded in the window replays headless and in the window with the same checksums: a
# scripted walk with the bag opened and closed, and a few seconds of plain play on the phone
# scheme.
# Usage: replay.sh LAPAK OUT_DIR
set -u
lapak=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
fail() { echo "window replay: $*" >&2; exit 1; }
x() { xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }

printf 'flags --skip-intro --skip-tutorial\nframes 2\naxis Vertical 1\nwait 1\naxis Horizontal 0.5\nwait 0.5\naxis Vertical 0\naxis Horizontal 0\nkey Tab press\nwait 0.5\nclick /Canvas/PanelInventory/Kartu/ButtonTutup\nwait 1\n' >"$out/walk.lapak"
x "$lapak" --width 640 --height 360 --script "$out/walk.lapak" --record "$out/walk.replay" >"$out/walk.log" 2>&1 || { cat "$out/walk.log"; fail "the recorded window run failed"; }
x "$lapak" --android --skip-intro --skip-tutorial --width 800 --height 480 --seconds 3 --record "$out/play.replay" >"$out/play.log" 2>&1 ||
  { cat "$out/play.log"; fail "the recorded play failed"; }

for rec in walk play; do
  "$lapak" --headless --replay "$out/$rec.replay" >"$out/$rec-headless.log" 2>&1
  grep -q "replay matched" "$out/$rec-headless.log" || { cat "$out/$rec-headless.log"; fail "the $rec recording does not replay headless"; }
  x "$lapak" --width 640 --height 360 --replay "$out/$rec.replay" >"$out/$rec-window.log" 2>&1
  grep -q "replay matched" "$out/$rec-window.log" || { cat "$out/$rec-window.log"; fail "the $rec recording does not replay in the window"; }
done
echo "window replay: ok"
