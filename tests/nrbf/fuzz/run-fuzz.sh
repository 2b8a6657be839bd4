#!/usr/bin/env bash
# Bounded libFuzzer run of the MS-NRBF reader and writer, for CI and by hand:
#   run-fuzz.sh BUILD_FOLDER [SAMPLES_FOLDER] [SECONDS]
# Builds the fuzz target with clang in BUILD_FOLDER (only the library and the target), seeds it
# with streams our writer makes plus the sample streams (read in place), runs it for SECONDS
# (60 by default) and fails on any crash, leak or sanitizer report. Exits 77 (skipped) when
# clang or libFuzzer is missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:?usage: run-fuzz.sh BUILD_FOLDER [SAMPLES_FOLDER] [SECONDS]}
samples=${2:-}
seconds=${3:-60}

"$here/../../../tools/require-libfuzzer" "the fuzz run" || exit $?

cmake -S "$here/standalone" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target nrbf-fuzz nrbf-fuzz-seeds

corpus="$build/corpus"
mkdir -p "$corpus"
"$build/fuzz/nrbf-fuzz-seeds" "$corpus"
inputs=("$corpus")
if [[ -n "$samples" && -d "$samples" ]]; then
  inputs+=("$samples")
fi
"$build/fuzz/nrbf-fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -error_exitcode=1 -artifact_prefix="$build/" -print_final_stats=1 "${inputs[@]}"
