#!/usr/bin/env bash
# The installed game: `cmake --install` into a fresh prefix, then the game started from another
# folder finds its data in the prefix; a copy moved away from its data says what is missing in
# one line and exits 2, and --data-dir points it back.
# Usage: installed.sh CMAKE BUILD_DIR OUT_DIR
set -u
cmake=$1 build=$2 out=$3
fail() { echo "installed game: $*" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out/prefix" "$out/elsewhere" "$out/lonely/bin"
"$cmake" --install "$build" --prefix "$out/prefix" >"$out/install.log" 2>&1 || { cat "$out/install.log"; fail "cmake --install failed"; }
game=$out/prefix/bin/lapak
[ -x "$game" ] || fail "no bin/lapak in the prefix"
[ -f "$out/prefix/share/lapak/data/items.json" ] || fail "no share/lapak/data/items.json in the prefix"
[ -L "$out/prefix/share/lapak/data" ] && fail "the prefix holds a link to the data, not the data"

cd "$out/elsewhere" || fail "no folder to start from"
unset LAPAK_DATA_DIR

# From another folder: the prefix's data, every file of it read without a warning.
"$game" --headless --seconds 1 >run.log 2>&1
rc=$?
cat run.log
[ $rc -eq 0 ] || fail "the installed game exited with $rc"
grep -q "designer data" run.log && fail "the installed game did not read its data cleanly"

# The binary alone: one line naming the folders it looked for, exit 2.
cp "$game" "$out/lonely/bin/lapak"
"$out/lonely/bin/lapak" --headless --seconds 1 >lonely.log 2>&1
rc=$?
cat lonely.log
[ $rc -eq 2 ] || fail "without its data the game exited with $rc, not 2"
[ "$(wc -l <lonely.log)" -eq 1 ] || fail "without its data the game said more than one line"
grep -q "no data folder: neither $out/lonely/bin/data nor $out/lonely/share/lapak/data exists" lonely.log ||
  fail "without its data the game did not name the folders it looked for"

# --data-dir: a folder that is not there is named; the prefix's data brings the game back.
"$out/lonely/bin/lapak" --headless --seconds 1 --data-dir "$out/nowhere" >flag.log 2>&1
rc=$?
cat flag.log
[ $rc -eq 2 ] || fail "with a missing --data-dir the game exited with $rc, not 2"
grep -q "^lapak: no data folder at $out/nowhere (--data-dir)$" flag.log || fail "the missing --data-dir was not named"
"$out/lonely/bin/lapak" --headless --seconds 1 --data-dir "$out/prefix/share/lapak/data" >back.log 2>&1
rc=$?
[ $rc -eq 0 ] || { cat back.log; fail "with --data-dir the game exited with $rc"; }
grep -q "designer data" back.log && { cat back.log; fail "with --data-dir the game did not read its data cleanly"; }
echo "installed game: ok"
