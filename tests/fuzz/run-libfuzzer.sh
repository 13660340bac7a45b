#!/usr/bin/env bash
# Builds a fuzz target with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs it.
#   bash tests/fuzz/run-libfuzzer.sh [SECONDS] [more libFuzzer options]
#   FUZZ_TARGET=webp bash tests/fuzz/run-libfuzzer.sh ...   (default jpeg)
# The seeds in corpus/ and regressions/ (corpus-webp/ and regressions-webp/
# for WebP) stay as they are; what libFuzzer finds on the way goes to
# build-fuzz/grown-corpus[-webp]/, and any crashing, leaking or slow input
# to build-fuzz/artifacts/. A fault found this way becomes a file in the
# regressions folder named for what it shows.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-900}
shift || true
build=${BUILD_DIR:-build-fuzz}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 \
  -DSNIPORA_FUZZ=ON > /dev/null
target=${FUZZ_TARGET:-jpeg}
case "$target" in
  jpeg) suffix="" options=(-dict=tests/fuzz/jpeg.dict) ;;
  webp) suffix="-webp" options=() ;;
  *) echo "FUZZ_TARGET is jpeg or webp" >&2; exit 2 ;;
esac
cmake --build "$build" -j "$(nproc)" --target "fuzz_$target"

grown="$build/grown-corpus$suffix"
mkdir -p "$grown" "$build/artifacts"
seeds=("tests/fuzz/corpus$suffix")
[ -d "tests/fuzz/regressions$suffix" ] && seeds+=("tests/fuzz/regressions$suffix")
# One process: the machine's cores are shared. A picture that takes ten
# seconds or two gigabytes is a fault too.
"$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  ${options[@]+"${options[@]}"} -artifact_prefix="$build/artifacts/" -print_final_stats=1 "$@" \
  "$grown" "${seeds[@]}"
