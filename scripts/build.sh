#!/usr/bin/env bash
# Builds Tarvel.vst3 and installs it in ~/.vst3, where Linux hosts look for VST3 plug-ins.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

build="${TARVEL_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target Tarvel_VST3

bundle="$build/Tarvel_artefacts/Release/VST3/Tarvel.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Tarvel.vst3"
cp -R "$bundle" "$HOME/.vst3/"
# The build keeps its symbols for debugging; the installed copy goes without them.
find "$HOME/.vst3/Tarvel.vst3" -name "*.so" -exec strip {} +
echo "Installed $HOME/.vst3/Tarvel.vst3 (built at $bundle)"
