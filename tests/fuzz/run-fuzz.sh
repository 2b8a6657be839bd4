#!/usr/bin/env bash
# Bounded libFuzzer run of one of the game-side fuzz targets, for CI and by hand:
#   run-fuzz.sh BUILD_FOLDER TARGET SECONDS [SEED_FOLDER...]
# Builds TARGET with clang in BUILD_FOLDER, seeds it with the files of the seed folders (copied,
# so the run never writes into them), runs it for SECONDS and fails on any crash, leak or
# sanitizer report. Exits 77 (skipped) when clang or libFuzzer is missing. Reproduce a finding
# with BUILD_FOLDER/fuzz/TARGET BUILD_FOLDER/crash-<hash>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:?usage: run-fuzz.sh BUILD_FOLDER TARGET SECONDS [SEED_FOLDER...]}
target=${2:?usage: run-fuzz.sh BUILD_FOLDER TARGET SECONDS [SEED_FOLDER...]}
seconds=${3:?usage: run-fuzz.sh BUILD_FOLDER TARGET SECONDS [SEED_FOLDER...]}
shift 3

"$here/../../tools/require-libfuzzer" "the $target run" || exit $?

cmake -S "$here/standalone" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target "$target"

corpus="$build/corpus"
mkdir -p "$corpus"
for seeds in "$@"; do
  [[ -d "$seeds" ]] && find "$seeds" -type f -size -256k -exec cp -t "$corpus" {} +
done
"$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
  -error_exitcode=1 -artifact_prefix="$build/" -print_final_stats=1 "$corpus"
