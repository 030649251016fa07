#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs the test suite.
#   ./test.sh                  every test
#   ./test.sh -R Puzzle        arguments go to ctest: here only the tests matching Puzzle
#   JOBS=4 ./test.sh           at most 4 compilers and 4 tests at a time (default: every core)
#   TQ_WERROR=ON ./test.sh     warnings fail the build (the CI's setting)
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup

jobs=${JOBS:-$(nproc)}
build=build/asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTQ_SANITIZE=ON -DTQ_WERROR="${TQ_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "$jobs"
ln -sfn "$build/compile_commands.json" compile_commands.json

export ASAN_OPTIONS="detect_leaks=1:detect_odr_violation=0:suppressions=$PWD/scripts/asan.supp"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$PWD/scripts/ubsan.supp"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 "$@"
