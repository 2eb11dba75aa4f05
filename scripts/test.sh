#!/usr/bin/env bash
# Builds the plug-in and every test program, then runs the tests under CTest.
#   --sanitize   a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer, in its own
#                folder (build-asan); further arguments go to ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

build="${TARVEL_BUILD_DIR:-$root/build}"
# A compiler warning in Tarvel's own code fails the build.
config=(-DTARVEL_WARNINGS_AS_ERRORS=ON)
if [[ "${1:-}" == "--sanitize" ]]; then
    shift
    build="$build-asan"
    config+=(-DCMAKE_BUILD_TYPE=Debug -DTARVEL_SANITIZE=ON)
else
    config+=(-DCMAKE_BUILD_TYPE=Release)
fi
cmake -S "$root" -B "$build" -G Ninja "${config[@]}"
cmake --build "$build"
cd "$build"
# Window tests need an X display: a virtual one, large enough for the largest window.
xvfb-run -a -s "-screen 0 1920x1200x24" ctest --output-on-failure -j "$(nproc)" "$@"
