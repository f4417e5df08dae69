#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and sanitizers and runs each for a bounded time from
# its committed seeds. Exits non-zero when a fuzzer finds a crash.
#   tests/fuzz/run.sh [TARGET...]   targets: save_stream scene_file preferences replay (default: all)
#   FUZZ_SECONDS   run time of each target in seconds (default 60)
#   FUZZ_BUILD_DIR where the binaries and the working corpora go (default build/fuzz)
#   CXX_FUZZ       the compiler (default clang++-14, else clang++)
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${FUZZ_SECONDS:-60}"
out="${FUZZ_BUILD_DIR:-$repo/build/fuzz}"
cxx="${CXX_FUZZ:-$(command -v clang++-14 || command -v clang++)}"
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(save_stream scene_file preferences replay)
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
  -fno-sanitize-recover=undefined -I"$repo")

mkdir -p "$out/obj"
# The engine layer the loaders need, compiled once (in parallel) for both of its targets.
engine_objects() {
  local srcs=("$repo"/platform/{base,core,graphics,physics,data,prefs}/*.cpp)
  printf '%s\n' "${srcs[@]}" | xargs -P 4 -I{} bash -c '
    src="$1"; obj="$2/obj/$(echo "$src" | sed "s|^$3/||; s|/|_|g").o"
    [ "$obj" -nt "$src" ] || exec "$4" "${@:5}" -c "$src" -o "$obj"' _ {} "$out" "$repo" "$cxx" "${flags[@]}"
  for s in "${srcs[@]}"; do echo "$out/obj/$(echo "$s" | sed "s|^$repo/||; s|/|_|g").o"; done
}

status=0
for target in "${targets[@]}"; do
  case "$target" in
    save_stream) sources=("$repo/game/persistence/SaveStream.cpp"); max_len=4096 ;;
    # A recording's day is checked by the daily race's date parser, which brings the texts along.
    replay)
      mapfile -t sources < <(engine_objects)
      sources+=("$repo/app/RecordingFile.cpp" "$repo/game/core/DailyChallenge.cpp" "$repo/game/core/Texts.cpp")
      max_len=65536 ;;
    scene_file | preferences) mapfile -t sources < <(engine_objects); max_len=16384 ;;
    *) echo "unknown fuzz target '$target'" >&2; exit 2 ;;
  esac
  echo "== fuzz $target: ${seconds} s"
  "$cxx" "${flags[@]}" -fsanitize=fuzzer "$repo/tests/fuzz/${target}_fuzz.cpp" "${sources[@]}" -o "$out/${target}_fuzz"
  # The fuzzer adds what it finds to the first corpus folder; keep that out of the repository.
  work="$out/corpus_$target"
  mkdir -p "$work"
  cp "$repo/tests/fuzz/corpus/$target"/* "$work/"
  (cd "$out" && "./${target}_fuzz" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$out/${target}-" "$work") || status=1
done
exit "$status"
