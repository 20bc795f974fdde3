#!/usr/bin/env bash
# Builds the core, the command-line tool and their tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own, and runs the tests: a memory error,
# a leak or undefined behaviour fails them. The wizard and the benchmarks are left out (they
# would double the build time), and so are the fuzz targets, which the main build already
# builds with the same sanitizers. Warnings are not errors here: GCC's flow analysis under the
# sanitizers reports uninitialised values where there are none (its manual advises against
# -Werror with them), and the main build already holds the same code to no warnings.
#
#   tools/test-sanitizers.sh [BUILD_FOLDER]      (build-sanitize by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-sanitize}

cmake -S . -B "$build" -DTALVENA_SANITIZE=ON -DTALVENA_WERROR=OFF -DTALVENA_BUILD_GUI=OFF \
    -DTALVENA_BUILD_BENCH=OFF -DTALVENA_BUILD_FUZZ=OFF -DTALVENA_CHECK_FORMAT=OFF
cmake --build "$build" -j2

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j2
