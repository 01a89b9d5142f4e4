#!/usr/bin/env bash
# Installs what is missing, builds the program and every program the tests run, and runs
# every test. Extra arguments go to ctest.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TZ_BUILD_DIR:-$here/build}"
"$here/tools/setup.sh"
TZ_BUILD_TARGETS="tz741 tz_test_programs" "$here/tools/build.sh"
cd "$build"
# The tests that keep a CPU busy take one slot each of the resource "cpus", one slot per CPU;
# the tests that wait on the serial line in real time take none and run beside them (see
# tz_add_test in cmake/TzHelpers.cmake). -j leaves room for those.
cpus="$(nproc)"
printf '{"version": {"major": 1, "minor": 0}, "local": [{"cpus": [{"id": "0", "slots": %d}]}]}\n' "$cpus" \
  >ctest_resources.json
ctest --output-on-failure --resource-spec-file ctest_resources.json -j "$((cpus + 16))" "$@"
