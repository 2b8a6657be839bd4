#!/usr/bin/env bash
# wrenchly --check-save on a save file the game itself wrote, and on files the game refuses.
set -u
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A new game saves ten seconds of game time after its start: 700 frames of 1/60 s.
"$game" --headless --frames 700 --seed 1 --data-dir "$data" 2>/dev/null || fail "the headless run did not exit 0"
save=$data/Wrenchly.dat
[ -s "$save" ] || fail "the headless run wrote no save file"

"$game" --check-save "$save" >"$data/summary" 2>"$data/err"; code=$?
[ $code -eq 0 ] || fail "checking the game's own save exited $code: $(cat "$data/err")"
[ ! -s "$data/err" ] || fail "checking a good save wrote to standard error: $(cat "$data/err")"
grep -qx "Money: 10000" "$data/summary" || fail "the summary does not give the new game's money: $(head -3 "$data/summary")"
grep -qx "Orders: 3" "$data/summary" || fail "the summary does not count the board's three orders"
grep -Eq '^  1\. Simple, [A-Za-z]+, [0-9]{2}:[0-9]{2} left of 15:00$' "$data/summary" ||
  fail "the first order is not a simple one with its countdown: $(grep -m1 '^  1\.' "$data/summary")"
grep -q "broken parts: [A-Za-z]" "$data/summary" || fail "the orders' broken parts are not named"
grep -qx "Parking places: 5" "$data/summary" || fail "the parking places are not listed"

# Refused files: one line on standard error naming the file and the reason, exit 1.
: >"$data/empty.dat"
head -c 200 "$save" >"$data/short.dat"
# Nothing that stands in a file's place is waited on or read without end.
mkfifo "$data/fifo.dat"
ln -s /dev/zero "$data/zero.dat"
while IFS='|' read -r name reason; do
  timeout 60 "$game" --check-save "$data/$name" >"$data/out" 2>"$data/err"; code=$?
  [ $code -eq 1 ] || fail "$name: exited $code, not 1"
  [ "$(wc -l <"$data/err")" -eq 1 ] || fail "$name: standard error is not one line: $(cat "$data/err")"
  grep -q "^$data/$name: cannot be loaded: .*$reason" "$data/err" || fail "$name: the reason is not given: $(cat "$data/err")"
  [ ! -s "$data/out" ] || fail "$name: a summary of a refused file: $(head -3 "$data/out")"
done <<'CASES'
empty.dat|the file is empty
short.dat|byte [0-9]
missing.dat|cannot open it: No such file or directory
fifo.dat|it is a pipe (FIFO), not a file
zero.dat|it is a character device, not a file
CASES

# A car model the game does not have: the file is described, but the game would set it aside.
# The first order's car renamed in place (same length, so the file stays well formed).
car=$(sed -n 's/^  1\. Simple, \([A-Za-z]*\),.*/\1/p' "$data/summary")
other=${car%?}Q
LC_ALL=C sed "s/$car/$other/g" "$save" >"$data/unknown-car.dat"
"$game" --check-save "$data/unknown-car.dat" >"$data/out" 2>"$data/err"; code=$?
[ $code -eq 1 ] || fail "a save naming an unknown car exited $code, not 1"
grep -q "cannot be loaded: it names the car model \"$other\", which this game does not have; the game would set the file aside" \
  "$data/err" || fail "the unknown car is not named: $(cat "$data/err")"
grep -qx "Money: 10000" "$data/out" || fail "a save with an unknown car is not described"

"$game" --check-save >/dev/null 2>"$data/err"; code=$?
[ $code -eq 2 ] && grep -q "Usage: wrenchly" "$data/err" || fail "--check-save without a file exited $code without the usage"
echo "ok"
