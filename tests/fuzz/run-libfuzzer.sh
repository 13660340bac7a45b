#!/usr/bin/env bash
# Builds the fuzz target with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs it.
#   bash tests/fuzz/run-libfuzzer.sh [SECONDS] [more libFuzzer options]
# The seeds in corpus/ and regressions/ stay as they are; what libFuzzer
# finds on the way goes to build-fuzz/grown-corpus/, and any crashing,
# leaking or slow input to build-fuzz/artifacts/. A fault found this way
# becomes a file in regressions/ named for what it shows.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-900}
shift || true
build=${BUILD_DIR:-build-fuzz}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 \
  -DSNIPORA_FUZZ=ON > /dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_jpeg

mkdir -p "$build/grown-corpus" "$build/artifacts"
seeds=(tests/fuzz/corpus)
[ -d tests/fuzz/regressions ] && seeds+=(tests/fuzz/regressions)
# One process: the machine's cores are shared. A picture that takes ten
# seconds or two gigabytes is a fault too.
"$build/tests/fuzz/fuzz_jpeg" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -dict=tests/fuzz/jpeg.dict -artifact_prefix="$build/artifacts/" -print_final_stats=1 "$@" \
  "$build/grown-corpus" "${seeds[@]}"
