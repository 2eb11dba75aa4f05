#!/usr/bin/env bash
# Builds the benchmark and the artwork program in a folder of their own, runs every benchmark
# once briefly (no timing is judged: each must finish and print its row), and has the artwork
# program redraw the images to check that they are still the ones in resources/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

build="${TARVEL_TOOLS_BUILD_DIR:-$root/build-tools}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTARVEL_BUILD_TESTS=OFF -DTARVEL_BUILD_BENCHMARKS=ON -DTARVEL_BUILD_TOOLS=ON -DTARVEL_WARNINGS_AS_ERRORS=ON
cmake --build "$build" --target tarvel_bench tarvel_artwork

bench="$build/bench/tarvel_bench"
report="$("$bench" --benchmark_min_time=0.01)"
echo "$report"
while read -r name; do
    if ! grep -q "^$name " <<<"$report"; then
        echo "The benchmark printed no row for $name" >&2
        exit 1
    fi
done < <("$bench" --benchmark_list_tests=true)

drawn="$(mktemp -d)"
trap 'rm -rf "$drawn"' EXIT
"$build/tools/tarvel_artwork" "$drawn"
# Both ways round, so that an image the program no longer draws, or a new one, is noticed too.
for image in "$root"/resources/*.png "$root"/resources/*.jpg "$drawn"/*; do
    name="$(basename "$image")"
    if ! cmp "$root/resources/$name" "$drawn/$name"; then
        echo "The artwork program no longer draws resources/$name as committed" >&2
        exit 1
    fi
done
echo "The artwork program draws the committed images."
