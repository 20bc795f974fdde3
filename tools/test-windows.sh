#!/usr/bin/env bash
# Proves that everything below the GUI and the upload (util, richtext, model, generator) builds
# for Windows and passes its tests there: cross-built with Debian's mingw-w64 (GoogleTest from
# its sources, with the same compiler), warnings as errors, and the tests run under wine in a
# fresh, headless wine prefix that is removed afterwards.
#
#   tools/test-windows.sh [BUILD_FOLDER]      (build-windows by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}

tools/install-deps.sh windows

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64.cmake \
    -DTALVENA_GTEST_SOURCE_DIR=/usr/src/googletest -DTALVENA_WERROR=ON \
    -DTALVENA_BUILD_GUI=OFF -DTALVENA_BUILD_PUBLISH=OFF -DTALVENA_BUILD_BENCH=OFF \
    -DTALVENA_BUILD_FUZZ=OFF -DTALVENA_CHECK_FORMAT=OFF
cmake --build "$build" -j2

# Everything wine keeps or leaves goes into one temporary folder: its prefix, its server's
# socket (under TMPDIR) and what it writes on the Linux side of the home folder (the Recycle
# Bin of the tests becomes the home's freedesktop trash). Mono, Gecko and the menu builder are
# not wanted by console programs.
scratch=$(mktemp -d)
mkdir -p "$scratch/home/.local/share" "$scratch/tmp"
export WINEPREFIX=$scratch/prefix HOME=$scratch/home XDG_DATA_HOME=$scratch/home/.local/share
export TMPDIR=$scratch/tmp WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
finish() {
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$scratch"
}
trap finish EXIT

# One wine server for the whole run, so that each test does not start its own; it and the
# services of the prefix write nowhere that a pipe of the caller could be waiting on.
mkdir -p "$WINEPREFIX"
wineserver -p >/dev/null 2>&1 </dev/null
wineboot --init >/dev/null 2>&1 </dev/null

ctest --test-dir "$build" --output-on-failure -j2 --timeout 300
