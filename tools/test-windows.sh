#!/usr/bin/env bash
# Proves that everything below the GUI and the upload (util, richtext, model, generator) builds
# for Windows and passes its tests there: cross-built with Debian's mingw-w64 (GoogleTest from
# its sources, with the same compiler), warnings as errors, and the tests run under wine in a
# fresh, headless wine prefix that is removed afterwards.
#
# Before that, every source of the wizard, the upload and the command-line tool is compiled for
# Windows at syntax level: Debian has no Qt or libcurl for mingw-w64, so these are never built
# for Windows, but a call that Windows lacks still fails here.
#
#   tools/test-windows.sh [BUILD_FOLDER]      (build-windows by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}

tools/install-deps.sh windows

# The Linux headers of Qt 6 and libcurl: what they declare is the same on both systems. Only
# those folders are given, never the Linux system headers around them, so a POSIX header or
# call reaches mingw-w64's own headers, which lack it.
compiler=x86_64-w64-mingw32-g++-posix
multiarch=/usr/include/$(gcc -print-multiarch)
headers=$(mktemp -d)
ln -s "$multiarch/curl" /usr/include/nlohmann "$headers/"
syntax=(-std=c++20 -fsyntax-only -Wall -Wextra -Werror -Isrc -isystem "$headers")
for module in "" QtCore QtGui QtWidgets; do
    syntax+=(-isystem "$multiarch/qt6/$module")
done
mapfile -d '' sources < <(find src/gui src/panels src/wizard src/app src/art src/publish src/cli \
    -name '*.cpp' -print0 | sort -z)
if ! printf '%s\0' "${sources[@]}" | xargs -0 -P 2 -I{} "$compiler" "${syntax[@]}" {}; then
    rm -rf "$headers"
    echo "test-windows.sh: a source of the wizard, the upload or the command-line tool does not" \
        "compile for Windows (above)" >&2
    exit 1
fi
rm -rf "$headers"
echo "${#sources[@]} sources of the wizard, the upload and the command-line tool compile for Windows"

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
# Wine turns file names between Windows' UTF-16 and the bytes of Linux with the locale's
# character set; the tests' files have UTF-8 names, whatever locale the caller has (none, on a
# bare machine).
export LC_ALL=C.UTF-8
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
