#!/usr/bin/env bash
# A scripted run recorded headless replays headless with the same checksums at every
# checkpoint. The recording is made here, from the game as it is built now: a recording kept in
# the tree would stop matching at every change to what the state checksum covers.
# Usage: record_replay.sh LAPAK SCRIPT OUT_DIR
set -u
lapak=$1 script=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
name=$(basename "$script" .lapak)
fail() { echo "record and replay: $*" >&2; exit 1; }

"$lapak" --headless --script "$script" --record "$out/$name.replay" >"$out/record.log" 2>&1 ||
  { cat "$out/record.log"; fail "the recorded run of $name failed"; }
grep -q "script ok" "$out/record.log" || { cat "$out/record.log"; fail "the recorded run of $name did not finish"; }

"$lapak" --headless --replay "$out/$name.replay" >"$out/replay.log" 2>&1
grep -q "replay matched" "$out/replay.log" || { cat "$out/replay.log"; fail "the recording of $name does not replay"; }
grep "replay matched" "$out/replay.log"
