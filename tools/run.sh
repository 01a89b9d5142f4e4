#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/setup.sh"
"$here/tools/build.sh"
exec "${TZ_BUILD_DIR:-$here/build}/app/tz741" "$@"
