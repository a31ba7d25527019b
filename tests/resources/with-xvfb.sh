#!/bin/bash
# usage: with-xvfb.sh COMMAND...
# Runs COMMAND against a private Xvfb of its own, started and answering
# before COMMAND starts, and ended after it.
#
# Tests start and end side by side, and a server that is giving up its
# display may still remove that display's socket after a new server took the
# same number (the new one's clients are then refused). So the number is not
# the server's pick but the next one of a counter shared by every run on the
# machine, handed out under a lock and cycling through a large range: a
# number comes back only after tens of thousands of servers, and one whose
# lock file or socket is there (a server of someone else's, or one that
# died) is skipped. The server counts as started once a client's connection
# is answered, not when it says it is listening.
#
# Unless the caller brings a session bus of its own (with-test-keyring.sh),
# COMMAND gets none: with a display and no bus, the toolkit's first keyring
# lookup would start one for the display, and the keyring daemon with it,
# and wait on whatever that daemon waits on.
set -u
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/lumora-no-session-bus}

first=1000      # the display numbers handed out: first .. first + count - 1
count=58000     # (a server listening on TCP as well would take port 6000 + number)
counter=/tmp/lumora-xvfb-displays-$(id -u)
log=$(mktemp /tmp/lumora-xvfb-log.XXXXXX) || exit 1
xvfb=""
trap 'if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; fi; rm -f "$log"' EXIT

# Prints the next display number that no server seems to hold.
next_display() {
  local lock n d tries
  exec {lock}>>"$counter.lock" || return 1
  flock "$lock" || return 1
  n=$(cat "$counter" 2>/dev/null)
  case "$n" in '' | *[!0-9]*) n=0 ;; esac
  for ((tries = 0; tries < count; tries++)); do
    d=$((first + n % count))
    n=$(((n + 1) % count))
    [ -e "/tmp/.X$d-lock" ] || [ -e "/tmp/.X11-unix/X$d" ] || break
  done
  echo "$n" > "$counter.new" && mv -f "$counter.new" "$counter"
  exec {lock}>&-
  echo "$d"
}

# Whether the server on display $1 answers a client, through the socket
# that clients outside this network namespace use as well.
answers() {
  [ -S "/tmp/.X11-unix/X$1" ] && xdpyinfo -display ":$1" >/dev/null 2>&1
}

command -v xdpyinfo >/dev/null || { echo "with-xvfb.sh: xdpyinfo is missing (Debian package x11-utils)" >&2; exit 1; }

display=""
for attempt in 1 2 3 4 5; do
  d=$(next_display) || { echo "with-xvfb.sh: no display number from $counter" >&2; exit 1; }
  # Without -displayfd the server keeps the number's lock file while it
  # runs, and refuses a number another server holds.
  Xvfb ":$d" -screen 0 1280x1024x24 -nolisten tcp >"$log" 2>&1 &
  xvfb=$!
  # Up to 30 s for a loaded machine; a server that ended tries the next
  # number.
  for ((tick = 0; tick < 600; tick++)); do
    if answers "$d"; then
      display=$d
      break 2
    fi
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  xvfb=""
  echo "with-xvfb.sh: Xvfb on :$d did not answer (attempt $attempt):" >&2
  tail -n 5 "$log" >&2
done
if [ -z "$display" ]; then
  echo "Xvfb did not start" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
exit $?
