#!/usr/bin/env bash
# Builds the decoder fuzzers with clang and runs each for a bounded time.
#   run-fuzz.sh <source-root> <build-dir> <seconds-per-fuzzer>
# Exits 77 (reported as skipped) when clang or its fuzzer runtime is missing.
set -euo pipefail
src=$1 build=$2 seconds=$3

cxx=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$cxx" ]; then
  echo "run-fuzz: clang++ not found; skipping"
  exit 77
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
     "$cxx" -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  echo "run-fuzz: clang has no libFuzzer runtime (libclang-rt-dev); skipping"
  exit 77
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$src/tests/net/fuzz" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 4 >/dev/null

seeds_client="$build/seeds/client" seeds_server="$build/seeds/server"
mkdir -p "$seeds_client" "$seeds_server" "$build/corpus/server_decoder" "$build/corpus/client_decoder"
"$build/write_seeds" "$seeds_client" "$seeds_server"

# The server decodes what clients send, the client what the server sends.
"$build/fuzz_server_decoder" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$build/" "$build/corpus/server_decoder" "$seeds_client"
"$build/fuzz_client_decoder" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$build/" "$build/corpus/client_decoder" "$seeds_server"
