#!/usr/bin/env bash
# Installs what is missing, builds the program and every program the tests run, and runs
# every test. Extra arguments go to ctest.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TZ_BUILD_DIR:-$here/build}"
"$here/tools/setup.sh"
# A test that keeps a CPU busy takes 16 of CTest's slots, a test that waits on the serial line
# in real time one (tz_test_takes_a_cpu in cmake/TzHelpers.cmake): with 16 slots a CPU and 15
# more, the first kind runs one per CPU and the second beside it.
slots=16
TZ_BUILD_TARGETS="tz741 tz_test_programs" "$here/tools/build.sh" -DTZ_TEST_CPU_SLOTS="$slots"
cd "$build"
ctest --output-on-failure -j "$((slots * $(nproc) + slots - 1))" "$@"
