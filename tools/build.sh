#!/usr/bin/env bash
# Configures and builds into ./build (or $TZ_BUILD_DIR). Extra arguments go to cmake.
# TZ_JOBS sets how many compilers run at once (every CPU when unset).
# TZ_BUILD_TARGETS names the targets to build (blank-separated); every target when unset.
# TZ_DEBUG_INFO sets the debug information: lines (-g1) when unset, full, or none (CI's).
# The test programs' files are compiled in batches (TZ_UNITY_BUILD): a fraction of the compile
# time of a whole build; an edit of one test file recompiles its batch. TZ_UNITY_BATCH sets the
# files of a batch (16 when unset; 0 compiles each target as one batch, the least compile time
# of a build from nothing, as CI's).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TZ_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TZ_BUILD_TYPE:-RelWithDebInfo}" -DTZ_DEBUG_INFO="${TZ_DEBUG_INFO:-lines}" \
  -DTZ_UNITY_BUILD=ON -DTZ_UNITY_BATCH="${TZ_UNITY_BATCH:-16}" "$@" >/dev/null
targets=()
for target in ${TZ_BUILD_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$build" -j "${TZ_JOBS:-$(nproc)}" ${targets[@]+"${targets[@]}"}
