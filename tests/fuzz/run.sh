#!/usr/bin/env bash
# Builds the save-stream fuzz target with clang's libFuzzer and sanitizers and runs it for a
# bounded time from the committed seeds. Exits non-zero when the fuzzer finds a crash.
#   FUZZ_SECONDS   run time in seconds (default 60)
#   FUZZ_BUILD_DIR where the binary and the working corpus go (default build/fuzz)
#   CXX_FUZZ       the compiler (default clang++-14, else clang++)
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${FUZZ_SECONDS:-60}"
out="${FUZZ_BUILD_DIR:-$repo/build/fuzz}"
cxx="${CXX_FUZZ:-$(command -v clang++-14 || command -v clang++)}"

mkdir -p "$out"
"$cxx" -std=c++20 -g -O1 -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$repo" \
  "$repo/tests/fuzz/save_stream_fuzz.cpp" "$repo/game/persistence/SaveStream.cpp" \
  -o "$out/save_stream_fuzz"

# The fuzzer adds what it finds to the first corpus folder; keep that out of the repository.
work="$out/corpus_save_stream"
mkdir -p "$work"
cp "$repo"/tests/fuzz/corpus/save_stream/* "$work/"

cd "$out"
./save_stream_fuzz -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$out/" "$work"
