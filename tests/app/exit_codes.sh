#!/usr/bin/env bash
# The executable's promises to the tools that drive it: exit codes and where messages go.
set -u
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$game" --headless --frames 600 --seed 1 --data-dir "$data" 2>/dev/null || fail "a 600-frame headless run did not exit 0"

"$game" --no-such-flag >/dev/null 2>"$data/err"; code=$?
[ $code -eq 2 ] || fail "an unknown flag exited $code, not 2"
grep -q "Usage: wrenchly" "$data/err" || fail "an unknown flag did not print the usage"

"$game" --headless --slot 4 --data-dir "$data" >/dev/null 2>"$data/err"; code=$?
[ $code -eq 2 ] || fail "--slot 4 exited $code, not 2"
grep -q "Usage: wrenchly" "$data/err" || fail "--slot 4 did not print the usage"

printf 'frames 1\nfly away\n' > "$data/bad.txt"
"$game" --headless --script "$data/bad.txt" --data-dir "$data" >/dev/null 2>"$data/err"; code=$?
[ $code -eq 2 ] || fail "a script with an unknown command exited $code, not 2"
grep -q "bad.txt:2: unknown command 'fly'" "$data/err" || fail "the script error does not name the line: $(cat "$data/err")"

# What cannot be a script, or a data folder, is refused with 2 and its reason, before any play.
refused() {  # refused EXPECTED_TEXT WHAT ARGS...: the run exits 2 and says EXPECTED_TEXT
  local text=$1 what=$2
  shift 2
  timeout 60 "$game" --headless "$@" >/dev/null 2>"$data/err"; code=$?
  [ $code -eq 2 ] || fail "$what exited $code, not 2: $(head -c 300 "$data/err")"
  grep -q -- "$text" "$data/err" || fail "$what did not say '$text': $(head -c 300 "$data/err")"
}
refused "it is a folder, not a file" "a folder as the script" --script "$data" --data-dir "$data"
refused "it is a device, not a file" "/dev/zero as the script" --script /dev/zero --data-dir "$data"
refused "<stdin>:1: the line is longer than 64 KiB" "/dev/zero on standard input" --script - --data-dir "$data" </dev/zero
{ printf 'frames 1\n'; head -c 70000 /dev/zero | tr '\0' 'x'; printf '\n'; } > "$data/long.txt"
refused "long.txt:2: the line is longer than 64 KiB" "a script line of 70000 bytes" --script "$data/long.txt" --data-dir "$data"
refused "--data-dir needs a folder, got an empty name" "an empty data folder" --data-dir "" --frames 1
refused "cannot be used: it is not a folder" "a file as the data folder" --data-dir "$data/long.txt" --frames 1

out=$(printf 'frames 2\ndump -\n' | "$game" --headless --script - --data-dir "$data" 2>/dev/null)
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "standard output carries more than the dump: $out"
case "$out" in \{*\"frame\":2*) ;; *) fail "the dump is not the state after 2 frames: $out" ;; esac

# SIGTERM ends an endless run through the quit path. The first log line says the run has
# started (its signal handlers are in place before it).
mkfifo "$data/log"
"$game" --headless --data-dir "$data" 2>"$data/log" &
pid=$!
exec 3<"$data/log"
read -r _ <&3
kill -TERM $pid
cat <&3 >/dev/null
wait $pid; code=$?
[ $code -eq 0 ] || fail "SIGTERM ended the run with $code, not 0"

# A start-up benchmark learns when the first frame is shown: one byte down the pipe it names in
# WRENCHLY_FIRST_FRAME_FD, once. A value naming anything else (a file, the standard streams,
# no number at all) changes nothing.
shown=$(WRENCHLY_FIRST_FRAME_FD=5 "$game" --headless --frames 3 --data-dir "$data" 5>&1 >/dev/null 2>/dev/null)
[ "$shown" = "F" ] || fail "the first frame was not signalled once down the pipe: '$shown'"
WRENCHLY_FIRST_FRAME_FD=5 "$game" --headless --frames 1 --data-dir "$data" 5>"$data/not-a-pipe" >/dev/null 2>&1 ||
  fail "a regular file as the first-frame descriptor stopped the run"
[ ! -s "$data/not-a-pipe" ] || fail "the first-frame signal was written into a regular file"
for value in 1 5x "" -5; do
  out=$(WRENCHLY_FIRST_FRAME_FD=$value "$game" --headless --frames 1 --data-dir "$data" 5>&1 2>/dev/null)
  [ -z "$out" ] || fail "WRENCHLY_FIRST_FRAME_FD='$value' wrote '$out'"
done
echo "ok"
