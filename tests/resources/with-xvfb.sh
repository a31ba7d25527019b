#!/bin/bash
# usage: with-xvfb.sh COMMAND...
# Runs COMMAND against a private Xvfb of its own, started and answering
# before COMMAND starts, and ended after it. Its screen is 1280x1024x24, or
# LUMORA_XVFB_SCREEN (WIDTHxHEIGHTxDEPTH) where that is set.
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
# The server never resets (-noreset). By default an X server resets when its
# last client leaves, and the reset drops every client whose connection it
# has taken but not yet set up: a program connecting just as the readiness
# check here, or a test's xdotool, leaves is cut off ("Unable to initialize
# GTK+"). On a loaded machine the server is slow to take in a client's
# leaving, and a toolkit program starting connects in that while.
#
# When COMMAND fails, what its display looked like is printed: whether the
# server still runs and answers, its lock file (and the process it names) and
# socket, its own log (every client's connection and departure, -audit 2),
# the clients it cut off, and a journal of the servers started and ended on
# the machine around this run. On success nothing more is printed.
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
journal=/tmp/lumora-xvfb-journal-$(id -u)
log=$(mktemp /tmp/lumora-xvfb-log.XXXXXX) || exit 1
xvfb=""
d=""
# Seconds, with a point whatever the locale.
now() { local t=$EPOCHREALTIME; echo "${t/,/.}"; }
start=$(now)
trap 'if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; note "server $xvfb ended"; fi; rm -f "$log"' EXIT

# Adds a line to the journal: the time, this run's display and process, $*.
note() {
  local lock
  { exec {lock}>>"$counter.lock" && flock "$lock" &&
      printf '%s :%s run %s: %s\n' "$(now)" "$d" "$$" "$*" >> "$journal"; } 2>/dev/null
  [ -n "${lock:-}" ] && exec {lock}>&-
  return 0
}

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
  # The journal keeps the last few thousand lines.
  if ((n % 500 == 0)) && [ -f "$journal" ]; then
    tail -n 3000 "$journal" > "$journal.new" && mv -f "$journal.new" "$journal"
  fi
  exec {lock}>&-
  echo "$d"
}

# Whether the server on display $1 answers a client, through the socket
# that clients outside this network namespace use as well.
answers() {
  [ -S "/tmp/.X11-unix/X$1" ] && xdpyinfo -display ":$1" >/dev/null 2>&1
}

# Prints why a client of display $d may have failed, to stderr.
report() {
  local lockfile=/tmp/.X$d-lock socket=/tmp/.X11-unix/X$d holder status
  {
    echo "with-xvfb.sh: $1; its display :$d, server process $xvfb, network namespace $(readlink /proc/self/ns/net):"
    if kill -0 "$xvfb" 2>/dev/null; then
      echo "  the server runs"
    else
      wait "$xvfb" 2>/dev/null
      status=$?
      echo "  the server has ended (exit status $status)"
    fi
    if [ -e "$lockfile" ]; then
      holder=$(tr -d ' \n' < "$lockfile" 2>/dev/null)
      echo "  lock file $lockfile names process $holder$([ "$holder" = "$xvfb" ] || echo ", not the server")"
    else
      echo "  no lock file $lockfile"
    fi
    if [ -S "$socket" ]; then echo "  socket $socket is there"; else echo "  no socket $socket"; fi
    echo "  the server's log (last 40 lines):"
    tail -n 40 "$log" | sed 's/^/    /'
    # A client that leaves without ever having been let in was dropped by
    # the server before its connection was set up.
    awk '/: client [0-9]+ connected from/ { sub(/.*client /, ""); open[$1 + 0] = 1; next }
         /: client [0-9]+ disconnected/ { line = $0; sub(/.*client /, ""); k = $1 + 0
             if (!open[k]) print "  cut off before its connection was set up: " line
             open[k] = 0 }' "$log"
    if answers "$d"; then echo "  a new client is answered now"; else echo "  a new client is not answered now"; fi
    echo "  displays started and ended on this machine from 10 s before this run (seconds since it started):"
    LC_ALL=C awk -v t0="$start" '$1 >= t0 - 10 { $1 = sprintf("%+8.3f", $1 - t0); print "    " $0 }' "$journal" 2>/dev/null | tail -n 60
  } >&2
}

command -v xdpyinfo >/dev/null || { echo "with-xvfb.sh: xdpyinfo is missing (Debian package x11-utils)" >&2; exit 1; }

display=""
for attempt in 1 2 3 4 5; do
  d=$(next_display) || { echo "with-xvfb.sh: no display number from $counter" >&2; exit 1; }
  # Without -displayfd the server keeps the number's lock file while it
  # runs, and refuses a number another server holds.
  Xvfb ":$d" -screen 0 "${LUMORA_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset -audit 2 >"$log" 2>&1 &
  xvfb=$!
  note "server $xvfb started for $(basename -- "${1:-}")"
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
  report "Xvfb did not answer (attempt $attempt)"
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  note "server $xvfb ended, it did not answer"
  xvfb=""
done
if [ -z "$display" ]; then
  echo "Xvfb did not start" >&2
  exit 1
fi
note "server $xvfb answers"
DISPLAY=":$display" "$@"
rc=$?
note "command ended, exit status $rc"
[ "$rc" -eq 0 ] || report "the command ended with exit status $rc"
exit "$rc"
