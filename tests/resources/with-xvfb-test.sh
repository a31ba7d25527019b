#!/bin/bash
# The private displays of with-xvfb.sh while tests start and end side by
# side: a run's server answers (its socket there, a client's connection
# answered) when the command starts and still after servers beside it ended,
# and no run gets a display number that another run used, at once or just
# before.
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

echo "$((2 - failed)) passed, $failed failed"
[ "$failed" = 0 ]
