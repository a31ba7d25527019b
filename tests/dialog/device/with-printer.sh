#!/bin/bash
# usage: with-printer.sh COMMAND...
# Runs COMMAND against a stand-in printer on 127.0.0.1: a private snmpd on a
# free high port (or on LUMORA_STAND_IN_SNMP_PORT, in a network namespace of
# the caller's own) that serves the printer's private objects from a fixture
# file (printer-agent.py), and the printer's web server (printer-web.py).
# Like a printer's agent it shows nothing after the private objects: a
# get-next past the fixture's last object is answered noSuchName.
# The agent is reached through a relay (printer-proxy.py) that can make it
# answer late, with an error status or not at all, by the rules of the file
# snmp-rules.txt in the fixture's folder.
# COMMAND finds them through
#   LUMORA_TEST_PRINTER_DIR  the folder of the fixture and the web server's files
#   LUMORA_TEST_SNMP_PORT    the agent's UDP port, through the relay
#   LUMORA_TEST_HTTP_PORT    the web server's TCP port
#   LUMORA_TEST_DEAD_PORT    a UDP port where nothing answers
# Both servers are stopped on every way out; COMMAND gets at most
# LUMORA_STAND_IN_SECONDS (150 unless set), less than CTest's own time-out.
set -u
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d "${TMPDIR:-/tmp}/lumora-printer.XXXXXX") || exit 1
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

free_udp_port() {
  python3 -c 'import socket;s=socket.socket(socket.AF_INET,socket.SOCK_DGRAM);s.bind(("127.0.0.1",0));print(s.getsockname()[1])'
}

export SNMP_PERSISTENT_DIR="$dir/persist" SNMPCONFPATH="$dir/clientconf" MIBS=
mkdir -p "$SNMP_PERSISTENT_DIR" "$SNMPCONFPATH" "$dir/web"
: > "$dir/fixture.txt"
snmp_port=${LUMORA_STAND_IN_SNMP_PORT:-$(free_udp_port)}
cat > "$dir/snmpd.conf" <<CONF
agentAddress udp:127.0.0.1:$snmp_port
view printer included .1.3.6.1.2.1.1
view printer included .1.3.6.1.4.1.47211
rocommunity public 127.0.0.1 -V printer
pass_persist .1.3.6.1.4.1.47211 /usr/bin/python3 $here/printer-agent.py $dir/fixture.txt
dontLogTCPWrappersConnects yes
[snmp] persistentDir $SNMP_PERSISTENT_DIR
[snmp] mibs :
CONF
/usr/sbin/snmpd -f -C -c "$dir/snmpd.conf" -I -smux,mteTrigger,mteTriggerConf \
  -Lf "$dir/snmpd.log" -p "$dir/snmpd.pid" </dev/null >/dev/null 2>&1 &
pids+=($!)
python3 "$here/printer-web.py" "$dir/web" "$dir/web.port" </dev/null >"$dir/web.log" 2>&1 &
pids+=($!)
: > "$dir/snmp-rules.txt"
python3 "$here/printer-proxy.py" "$snmp_port" "$dir/snmp-rules.txt" "$dir/proxy.port" </dev/null >"$dir/proxy.log" 2>&1 &
pids+=($!)

# Ready: the agent answers a get of its own system object through the
# relay and the web server has written its port.
for i in $(seq 1 100); do
  [ -s "$dir/proxy.port" ] && relay_port=$(cat "$dir/proxy.port")
  if [ -n "${relay_port:-}" ] && snmpget -v1 -c public -r0 -t0.2 -On "127.0.0.1:$relay_port" .1.3.6.1.2.1.1.3.0 >/dev/null 2>&1 &&
     [ -s "$dir/web.port" ]; then
    break
  fi
  kill -0 "${pids[0]}" 2>/dev/null || { echo "snmpd did not start:" >&2; cat "$dir/snmpd.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$dir/web.port" ] || { echo "web server did not start" >&2; cat "$dir/web.log" >&2; exit 1; }
[ -n "${relay_port:-}" ] || { echo "SNMP relay did not start" >&2; cat "$dir/proxy.log" >&2; exit 1; }

export LUMORA_TEST_PRINTER_DIR="$dir" LUMORA_TEST_SNMP_PORT="$relay_port"
export LUMORA_TEST_HTTP_PORT=$(cat "$dir/web.port") LUMORA_TEST_DEAD_PORT=$(free_udp_port)
timeout -k 5 "${LUMORA_STAND_IN_SECONDS:-150}" "$@"
exit $?
