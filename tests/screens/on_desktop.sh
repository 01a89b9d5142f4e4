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

height="${size#*x}"
free_height() { xprop -root -notype _NET_WORKAREA 2>/dev/null | sed -n 's/^_NET_WORKAREA = [0-9]*, [0-9]*, [0-9]*, \([0-9]*\).*/\1/p'; }

# Starts the server and the window manager, and waits until the window manager has told the
# free area of the screen; false (with the reason in $log/why) when either ended first.
start_desktop() {
  # The server picks a free display of its own and writes its number when it is ready for
  # clients; the read waits for that line (or for the server's end, which leaves it empty).
  rm -f "$log/display"
  mkfifo "$log/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$log/display" 2>"$log/server" &
  server=$!
  display=""
  read -r display <"$log/display" || true
  if [ -z "$display" ]; then { echo "the server gave no display:"; cat "$log/server"; } >"$log/why"; return 1; fi
  export DISPLAY=":$display"

  openbox --sm-disable --config-file "$here/desktop.xml" 2>"$log/wm" &
  wm=$!

  # The program starts once the window manager has told the free area of the screen
  # (_NET_WORKAREA on the root window, less than the screen's height by the panel). A program
  # reads that area as it starts and then follows its changes; one that starts while the
  # window manager sets it can read the old value and miss the change, and would see no
  # panel all run.
  free=""
  for _ in $(seq 1 600); do
    free="$(free_height || true)"
    if [ -n "$free" ] && [ "$free" -lt "$height" ]; then return 0; fi
    if ! kill -0 "$wm" 2>/dev/null; then
      { echo "the window manager ended before it kept a panel free:"; cat "$log/wm"; echo "server:"; cat "$log/server"; } >"$log/why"
      return 1
    fi
    sleep 0.1
  done
  { echo "the window manager kept no panel free within a minute (free height: ${free:-none}):"; cat "$log/wm"; } >"$log/why"
  return 1
}

# A desktop that could not start (on a loaded machine a server or window manager now and then
# ends as it starts) is started again from nothing, up to three times.
started=""
for attempt in 1 2 3; do
  if start_desktop; then started=1; break; fi
  echo "desktop start $attempt failed: $(cat "$log/why")" >&2
  kill "${wm:-}" "${server:-}" 2>/dev/null || true
  wait 2>/dev/null || true
  wm="" server=""
done
[ -n "$started" ] || exit 1

# The desktop has no session bus, and the program is not to look for one: with no address,
# the D-Bus library that Qt's X11 platform loads (for accessibility and the desktop's
# settings) searches for a bus and keeps memory of the search that it never gives back, which
# a leak-checking build reports at the program's end with no frame of ours. With the bus
# disabled it does not search, so a leak reported there is the program's own.
export DBUS_SESSION_BUS_ADDRESS="disabled:"

# The program waits for the window manager's frames itself (the first window it shows).
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" TZ_SCREEN="$size" TZ_SCALE="$scale" "$@"
