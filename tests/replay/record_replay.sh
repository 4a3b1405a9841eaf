#!/usr/bin/env bash
# A run recorded headless replays headless with the same checksums at every checkpoint, on the
# binary that recorded it and on every other build named after it (a gcc recording on the clang
# build and the other way round). The recording is made here, from the game as it is built now:
# a recording kept in the tree would stop matching at every change to what the checksum covers.
# Usage: record_replay.sh LAPAK RUN OUT_DIR [OTHER_LAPAK...]
#   RUN is a script (.lapak) or autoplay:DAYS:SEED for the autoplayer's days, reloaded daily.
set -u
lapak=$1 run=$2 out=$3
shift 3
rm -rf "$out"
mkdir -p "$out"
fail() { echo "record and replay: $*" >&2; exit 1; }

case "$run" in
  autoplay:*)
    IFS=: read -r _ days seed <<<"$run"
    name="autoplay-$days-$seed"
    "$lapak" --headless --autoplay "$days" --reload-daily --seed "$seed" --record "$out/$name.replay" >"$out/record.log" 2>&1 ||
      { cat "$out/record.log"; fail "the recorded run of $name failed"; }
    grep -q "^autoplay: $days days" "$out/record.log" || { cat "$out/record.log"; fail "the recorded run of $name did not finish"; }
    ;;
  *)
    name=$(basename "$run" .lapak)
    "$lapak" --headless --script "$run" --record "$out/$name.replay" >"$out/record.log" 2>&1 ||
      { cat "$out/record.log"; fail "the recorded run of $name failed"; }
    grep -q "script ok" "$out/record.log" || { cat "$out/record.log"; fail "the recorded run of $name did not finish"; }
    ;;
esac

for replayer in "$lapak" "$@"; do
  "$replayer" --headless --replay "$out/$name.replay" >"$out/replay.log" 2>&1
  grep -q "replay matched" "$out/replay.log" || { cat "$out/replay.log"; fail "the recording of $name does not replay on $replayer"; }
  echo "$replayer: $(grep "replay matched" "$out/replay.log")"
done
