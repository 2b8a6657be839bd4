#!/usr/bin/env bash
# Bounded libFuzzer run of the save file's reader and writer, for CI and by hand:
#   run-save-fuzz.sh BUILD_FOLDER [SECONDS]
# Builds the fuzz target with clang in BUILD_FOLDER (the MS-NRBF library, the save codec and the
# target only), seeds it with save files the game's encoder writes, runs it for SECONDS (45 by
# default; WRENCHLY_SAVE_FUZZ_SECONDS in the environment wins, so a longer run needs no
# reconfigure) and fails on any crash, leak, sanitizer report or save that does not read back.
# Exits 77 (skipped) when clang or libFuzzer is missing. Reproduce a finding with
#   BUILD_FOLDER/fuzz/save-fuzz BUILD_FOLDER/crash-<hash>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:?usage: run-save-fuzz.sh BUILD_FOLDER [SECONDS]}
seconds=${WRENCHLY_SAVE_FUZZ_SECONDS:-${2:-45}}

"$here/../../../tools/require-libfuzzer" "the save fuzz run" || exit $?

cmake -S "$here/standalone" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target save-fuzz save-fuzz-seeds

corpus="$build/corpus"
mkdir -p "$corpus"
"$build/fuzz/save-fuzz-seeds" "$corpus"
"$build/fuzz/save-fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -error_exitcode=1 -artifact_prefix="$build/" -print_final_stats=1 "$corpus"
