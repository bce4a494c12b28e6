#!/bin/sh
# Builds the fuzz targets (save-file reader, scene loader) with clang (libFuzzer, ASan, UBSan)
# and runs each for SECONDS.
#   fuzz/run.sh [SECONDS]        default 60
# BUILD_DIR overrides the build folder (default build-fuzz in the repository).
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${BUILD_DIR:-$repo/build-fuzz}

# Instrument engine and game too, not only the fuzz target's own file: the reader lives there.
CXX=clang++ cmake -S "$repo" -B "$build" -G Ninja -DRESTAURANT_FUZZ=ON \
    -DRESTAURANT_TESTS=OFF -DRESTAURANT_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake --build "$build" --target SaveReaderFuzz SceneLoaderFuzz

corpus="$build/save-corpus"
mkdir -p "$corpus"
SAVE_FUZZ_SEEDS="$corpus" "$build/SaveReaderFuzz"
# The reader is bounded by the file size; 4 KB inputs are plenty to reach every branch.
"$build/SaveReaderFuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$build/" "$corpus"

scenes="$build/scene-corpus"
mkdir -p "$scenes"
SCENE_FUZZ_SEEDS="$scenes" "$build/SceneLoaderFuzz"
"$build/SceneLoaderFuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$build/" "$scenes"
