#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the tools need. Safe to run again.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config git
    juce-modules-source          # JUCE 7 with its VST3 SDK, and the libraries it links
    libjpeg62-turbo-dev          # libjpeg.a, linked into the bundle
    libgtest-dev libbenchmark-dev
    fonts-dejavu-core            # a known font for rendering tests
    xvfb xauth                   # a display for editor tests
    openbox                      # a window manager on that display, for the window-in-a-host test
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
