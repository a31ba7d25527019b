#!/bin/bash
# The user's road with the printer silent: in a network namespace of the
# test's own, a listener on 127.0.0.1's SNMP port (udp 161) notes the time
# of every request it gets and answers none. pde-host, with a fresh home,
# opens the settings dialog for its printer at 127.0.0.1 on a private Xvfb.
# No request may reach the printer before the dialog is on the screen: the
# printer is asked only while a shown page waits for it.
#
#   silent-printer.sh PDE_HOST OUTPUT_DIR      (exit 77: no namespace here)
set -u
here=$(cd "$(dirname "$0")" && pwd)
xvfb=$here/../../resources/with-xvfb.sh

if [ "${1:-}" != inside ] && [ "${1:-}" != road ]; then
  unshare --net true 2>/dev/null || { echo "no network namespace of our own here"; exit 77; }
  exec unshare --net bash -c 'ip link set lo up && exec "$0" inside "$@"' "$0" "$@"
fi

if [ "$1" = inside ]; then
  host=$2 out=$3
  mkdir -p "$out"
  export HOME=$out/home
  rm -rf "$HOME" && mkdir -p "$HOME"
  : > "$out/requests.log"
  python3 - "$out/requests.log" "$out/listener.ready" <<'PY' &
import socket, sys, time
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.1", 161))
open(sys.argv[2], "w").close()
while True:
    s.recvfrom(65535)
    with open(sys.argv[1], "a") as log:
        log.write("%.3f\n" % time.time())
PY
  listener=$!
  trap 'kill $listener 2>/dev/null; wait $listener 2>/dev/null' EXIT
  for _ in $(seq 1 100); do [ -e "$out/listener.ready" ] && break; sleep 0.05; done
  [ -e "$out/listener.ready" ] || { echo "the listener did not start"; exit 1; }
  "$xvfb" "$0" road "$host" "$out" || exit 1
  hidden=$(cat "$out/hidden-until")
  early=$(awk -v t="$hidden" '$1 < t' "$out/requests.log" | wc -l)
  echo "requests to the printer: $(wc -l < "$out/requests.log"), before the dialog was shown: $early"
  if [ "$early" -ne 0 ]; then
    echo "requests were sent to the silent printer before the dialog was shown (hidden until $hidden):"
    cat "$out/requests.log"
    exit 1
  fi
  exit 0
fi

# road: on the display, pde-host opens the dialog; the last time the dialog
# was seen not yet shown is noted.
host=$2 out=$3
date +%s.%N > "$out/hidden-until"
"$host" > "$out/pde-host.log" 2>&1 &
pid=$!
shown=""
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
  kill -0 "$pid" 2>/dev/null || break
  before=$(date +%s.%N)
  if xdotool search --onlyvisible --name "lumora PRO 480" >/dev/null 2>&1; then
    shown=yes
    break
  fi
  echo "$before" > "$out/hidden-until"
  sleep 0.05
done
if [ -z "$shown" ]; then
  echo "the settings dialog never appeared"
  kill "$pid" 2>/dev/null; wait "$pid"; cat "$out/pde-host.log"
  exit 1
fi
# What the dialog asks once it is shown is not this test's matter.
sleep 1
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
