#!/bin/bash
# The private displays of with-xvfb.sh while tests start and end side by
# side: a run's server answers (its socket there, a client's connection
# answered) when the command starts and still after servers beside it ended,
# no run gets a display number that another run used, at once or just
# before, and a client that connects while the server's last client leaves
# is let in.
set -u
here=$(cd "$(dirname "$0")" && pwd)
with_xvfb=$here/with-xvfb.sh
work=$(mktemp -d /tmp/lumora-with-xvfb-test.XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0

# Prints "DISPLAY yes" when the display answered at the start and after
# $1 seconds; "no" or "lost" when it did not.
probe='answers() { [ -S "/tmp/.X11-unix/X${DISPLAY#:}" ] && xdpyinfo >/dev/null 2>&1; }
state=yes
answers || state=no
sleep "$1"
[ "$state" = yes ] && ! answers && state=lost
echo "$DISPLAY $state"'

check() {
  local what=$1 file=$2 runs=$3
  local answered distinct
  answered=$(grep -c ' yes$' "$file")
  distinct=$(cut -d' ' -f1 "$file" | sort -u | grep -c .)
  if [ "$answered" != "$runs" ] || [ "$distinct" != "$runs" ]; then
    echo "FAILED: $what: of $runs runs $answered answered throughout, on $distinct display numbers:"
    sort "$file"
    failed=$((failed + 1))
  else
    echo "ok: $what: $runs runs on displays of their own, each answering throughout"
  fi
}

# One run after another: the server that just ended leaves its number.
for run in 1 2 3; do
  "$with_xvfb" bash -c "$probe" probe 0 >> "$work/serial" 2>&1 || echo "with-xvfb.sh failed" >> "$work/serial"
done
check "one after another" "$work/serial" 3

# Eight runs at a time, each ending after its own short while, beside the
# next one starting.
for worker in 1 2 3 4 5 6 7 8; do
  (
    for run in 1 2 3 4; do
      "$with_xvfb" bash -c "$probe" probe "0.$(((worker * 7 + run * 3) % 5))" 2>&1 || echo "with-xvfb.sh failed"
    done
  ) > "$work/worker-$worker" &
done
wait
cat "$work"/worker-* > "$work/parallel"
check "eight side by side" "$work/parallel" 32

# A client connects and, before it has sent its connection setup (a toolkit
# program still starting), the server's only other client leaves, as the
# readiness check of with-xvfb.sh or a test's xdotool does. The server must
# then still set the waiting client up, not drop it.
joiner='import os, socket, struct
path = "/tmp/.X11-unix/X" + os.environ["DISPLAY"].lstrip(":")
setup = b"l\0" + struct.pack("<HHHH", 11, 0, 0, 0) + b"\0\0"
def connect():
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect(path)
    return s
def receive(s, n):
    data = b""
    while len(data) < n:
        part = s.recv(n - len(data))
        if not part:
            break
        data += part
    return data
def set_up(s):
    s.sendall(setup)
    head = receive(s, 8)
    if len(head) < 8:
        return "cut off"
    receive(s, 4 * struct.unpack("<H", head[6:8])[0])
    return "yes" if head[0] == 1 else "refused"
waiting = connect()
# Taken after the waiting one: once this one is set up, the server has
# taken both.
last = connect()
assert set_up(last) == "yes"
last.shutdown(socket.SHUT_WR)
while last.recv(4096):  # until the server has let it go
    pass
try:
    state = set_up(waiting)
except OSError as e:
    state = "cut off (%s)" % e.strerror
print(os.environ["DISPLAY"], state)
raise SystemExit(state != "yes")'
"$with_xvfb" python3 -c "$joiner" > "$work/joiner" 2> "$work/joiner.err"
before=$failed
check "a client connecting as the last one leaves" "$work/joiner" 1
# What with-xvfb.sh tells of the display.
[ "$failed" = "$before" ] || cat "$work/joiner.err"

echo "$((3 - failed)) passed, $failed failed"
[ "$failed" = 0 ]
