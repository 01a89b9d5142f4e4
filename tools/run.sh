#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Only the program and what it
# reads at run time are built here (the tests and benchmarks are tools/test.sh's), so the
# first window does not wait for the whole suite's build.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/setup.sh"
TZ_BUILD_TARGETS=tz741 "$here/tools/build.sh"
exec "${TZ_BUILD_DIR:-$here/build}/app/tz741" "$@"
