#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/setup.sh"
"$here/tools/build.sh"
cd "${TZ_BUILD_DIR:-$here/build}"
ctest --output-on-failure -j "$(nproc)" "$@"
