#!/usr/bin/env bash
# The windowed game under a virtual X display with software GL: a few seconds of play with a
# screenshot at the end, a window closed while playing, and a run without any display.
# Usage: smoke.sh LAPAK PNG_CHECK OUT_DIR
set -u
lapak=$1 check=$2 out=$3
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
# Never the player's own save folder.
rm -rf "$out/save"
fail() { echo "window smoke: $*" >&2; exit 1; }

xvfb-run -a -s "-screen 0 1280x720x24" "$lapak" --skip-intro --skip-tutorial --save-dir "$out/save" --seconds 3 --screenshot "$out/play.png" >"$out/play.log" 2>&1
rc=$?
cat "$out/play.log"
[ $rc -eq 0 ] || fail "three seconds of play exited with $rc"
"$check" "$out/play.png" 1280 720 || fail "the screenshot after play is not a drawn picture"

# Closing the window: SDL turns SIGTERM into the same quit event as the close button. The
# screenshot is taken at exit, at the small phone-like size.
# The log says how long the close took from the signal to the exit (a figure to read, not a
# pass mark: a loaded machine's disk decides most of it).
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '"$0" --skip-intro --save-dir "$2" --width 800 --height 480 --screenshot "$1" & pid=$!
  sleep 6; t0=$(date +%s%N); kill -TERM $pid; wait $pid; rc=$?; echo "closed in $(( ($(date +%s%N) - t0) / 1000000 )) ms"; exit $rc' \
  "$lapak" "$out/close.png" "$out/save" >"$out/close.log" 2>&1
rc=$?
cat "$out/close.log"
[ $rc -eq 0 ] || fail "closing the window exited with $rc"
[ -s "$out/save/lapak.sav" ] || fail "closing the window saved nothing"
"$check" "$out/close.png" 800 480 || fail "the screenshot at exit is not a drawn picture"

# A script in the window: two screenshots asked for in one frame are two files, and a bench
# measures the frames it runs.
printf 'flags --skip-intro --skip-tutorial\nframes 20\nscreenshot %s\nscreenshot %s\nbench 30\nframes 5\n' "$out/first.png" "$out/second.png" >"$out/bench.lapak"
xvfb-run -a -s "-screen 0 1280x720x24" "$lapak" --width 640 --height 360 --script "$out/bench.lapak" >"$out/bench.log" 2>&1
rc=$?
cat "$out/bench.log"
[ $rc -eq 0 ] || fail "the scripted bench exited with $rc"
for shot in first second; do
  "$check" "$out/$shot.png" 640 360 || fail "the script's $shot screenshot is not a drawn picture"
done
grep -q "^bench: 30 frames of script line 5 at 640x360, mean .* ms, p99 .* ms, worst .* ms" "$out/bench.log" ||
  fail "the scripted bench printed no figures for its 30 frames"

# The start-up timing: the first frame is on screen before the town is built, and says when.
xvfb-run -a -s "-screen 0 1280x720x24" "$lapak" --bench-start --save-dir "$out/save" --seconds 0.5 >"$out/start.log" 2>&1
rc=$?
cat "$out/start.log"
[ $rc -eq 0 ] || fail "the timed start exited with $rc"
grep -q "^bench: first frame drawn [0-9]* ms after the program started$" "$out/start.log" || fail "--bench-start printed no first frame"

# No display at all: one clear line and exit 2.
env -u DISPLAY -u WAYLAND_DISPLAY "$lapak" --save-dir "$out/save" --seconds 1 >"$out/nodisplay.log" 2>&1
rc=$?
cat "$out/nodisplay.log"
[ $rc -eq 2 ] || fail "without a display the game exited with $rc, not 2"
grep -q "cannot open a window (no display); run with --headless" "$out/nodisplay.log" || fail "without a display the reason was not given"
[ "$(wc -l <"$out/nodisplay.log")" -eq 1 ] || fail "without a display the game said more than one line"
echo "window smoke: ok"
