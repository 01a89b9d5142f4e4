#!/usr/bin/env bash
# Runs a program on a desktop of its own: a virtual X screen of the given size with a window
# manager that draws title bars and keeps a panel's height free, the program drawn at the
# given scale factor.
#   on_desktop.sh <width>x<height> <scale factor> <program> [arguments...]
set -euo pipefail
size="$1"
scale="$2"
shift 2
here="$(cd "$(dirname "$0")" && pwd)"

log="$(mktemp -d)"
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$log"
}
trap cleanup EXIT

# The server picks a free display of its own and writes its number when it is ready for
# clients; the read waits for that line (or for the server's end, which leaves it empty).
mkfifo "$log/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$log/display" 2>"$log/server" &
server=$!
display=""
read -r display <"$log/display" || true
if [ -z "$display" ]; then cat "$log/server" >&2; exit 1; fi
export DISPLAY=":$display"

openbox --sm-disable --config-file "$here/desktop.xml" 2>"$log/wm" &
wm=$!

# The program waits for the window manager's frames itself (the first window it shows).
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" TZ_SCREEN="$size" TZ_SCALE="$scale" "$@"
