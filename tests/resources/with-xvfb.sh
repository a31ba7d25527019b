#!/bin/bash
# usage: with-xvfb.sh COMMAND...
# Runs COMMAND against a private Xvfb on a display number that the server picks
# itself (-displayfd), so that tests running in parallel never share a display.
# Unless the caller brings a session bus of its own (with-test-keyring.sh),
# COMMAND gets none: with a display and no bus, the toolkit's first keyring
# lookup would start one for the display, and the keyring daemon with it,
# and wait on whatever that daemon waits on.
set -u
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/lumora-no-session-bus}
fifo=$(mktemp -u) && mkfifo "$fifo" || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
display=""
read -r -t 15 display < "$fifo"
rm -f "$fifo"
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT
if [ -z "$display" ]; then
  echo "Xvfb did not start" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
exit $?
