#!/bin/bash
# usage: scripts/bench-snmp-walk.sh BUILD_DIR
# Our walk of the 256-row paper catalog beside snmpwalk -v1 of the same rows,
# both against one private snmpd on 127.0.0.1; prints the time of each and
# their ratio. BUILD_DIR is a build configured with -DLUMORA_BENCH=ON
# (Release for figures worth reporting). Not part of CI.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build folder}
cmake --build "$build" --target snmp_walk_bench
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$here/tests/dialog/device/with-printer.sh" "$build/bench/device/snmp_walk_bench" \
  --benchmark_format=csv > "$out"
python3 - "$out" <<'PY'
import csv, sys
rows = {r["name"]: float(r["real_time"]) for r in csv.DictReader(l for l in open(sys.argv[1]) if l.startswith(("name", '"BM')))}
ours, theirs = rows["BM_OurWalk/min_time:2.000"], rows["BM_Snmpwalk/min_time:2.000"]
print("our walk (12 get-next messages): %.2f ms" % ours)
print("snmpwalk -v1 (256 get-next round trips, process start included): %.2f ms" % theirs)
print("ratio snmpwalk / ours: %.1f" % (theirs / ours))
PY
