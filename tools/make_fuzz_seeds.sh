#!/usr/bin/env bash
# Writes the seed inputs of the fuzz targets into tests/fuzz/corpus/ from a built tree
# (./build or $TZ_BUILD_DIR). Inputs that once found a fault stay; seeds are rewritten.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TZ_BUILD_DIR:-$here/build}"
cmake --build "$build" --target tz_make_fuzz_seeds
"$build/tests/fuzz/tz_make_fuzz_seeds" "$here/tests/fuzz/corpus"
du -sh "$here/tests/fuzz/corpus"
