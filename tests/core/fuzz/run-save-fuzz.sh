#!/usr/bin/env bash
# Bounded libFuzzer run of the save file's reader and writer, for CI and by hand:
#   run-save-fuzz.sh BUILD_FOLDER [SECONDS] [SAMPLES_FOLDER]
# Builds the fuzz target with clang in BUILD_FOLDER (the MS-NRBF library, the save codec and the
# target only), seeds it with save files the game's encoder writes and with the platform
# serializer's sample streams (NRBF_SAMPLES_DIR in the environment, else SAMPLES_FOLDER; left out
# when there is no such folder), runs it for SECONDS (40 by default; WRENCHLY_SAVE_FUZZ_SECONDS
# in the environment wins, so a longer run needs no reconfigure) and fails on any crash, leak,
# sanitizer report or save that does not read back.
# Exits 77 (skipped) when clang or libFuzzer is missing. Reproduce a finding with
#   BUILD_FOLDER/fuzz/save-fuzz BUILD_FOLDER/crash-<hash>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:?usage: run-save-fuzz.sh BUILD_FOLDER [SECONDS] [SAMPLES_FOLDER]}
seconds=${WRENCHLY_SAVE_FUZZ_SECONDS:-${2:-40}}
samples=${NRBF_SAMPLES_DIR:-${3:-}}

"$here/../../../tools/require-libfuzzer" "the save fuzz run" || exit $?

cmake -S "$here/standalone" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target save-fuzz save-fuzz-seeds

corpus="$build/corpus"
mkdir -p "$corpus"
"$build/fuzz/save-fuzz-seeds" "$corpus"
inputs=("$corpus")
if [[ -n "$samples" && -d "$samples" ]]; then
  inputs+=("$samples")  # read in place: libFuzzer writes new inputs to the first folder only
else
  echo "no sample streams at '${samples}': the save fuzz run seeds from the game's own saves only"
fi
"$build/fuzz/save-fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -error_exitcode=1 -artifact_prefix="$build/" -print_final_stats=1 "${inputs[@]}"
