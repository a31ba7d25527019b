#!/bin/bash
# The user's road through the print dialog extension's host: pde-host loads
# the extension from its bundle (with this library inside), clicks Settings,
# and the settings dialog shows on the display; the dialog is photographed
# and closed with a click on OK, as a user would; then the host syncs
# the ticket and ends.
#
#   host-road.sh PDE_HOST OUTPUT_DIR      (on a display: run it under with-xvfb.sh)
set -u
host=$1 out=$2
mkdir -p "$out"
"$host" > "$out/pde-host.log" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 150); do
  # The settings dialog: a visible window smaller than the screen.
  for w in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
    if ! xdotool getwindowgeometry "$w" | grep -q "Geometry: 1280x1024"; then
      wid=$w
      break
    fi
  done
  [ -n "$wid" ] && break
  sleep 0.1
done
if [ -z "$wid" ]; then
  echo "the settings dialog never appeared"
  kill "$pid"; wait "$pid"; cat "$out/pde-host.log"
  exit 1
fi
sleep 0.5
import -window "$wid" "$out/host-road-dialog.png"
echo "dialog window: $(xdotool getwindowgeometry "$wid" | tr '\n' ' ')"
# OK sits at the right end of the bottom row.
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + WIDTH - 50)) $((Y + HEIGHT - 24)) click 1
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the settings dialog did not close on OK"
  kill "$pid"; wait "$pid"; cat "$out/pde-host.log"
  exit 1
fi
wait "$pid"
rc=$?
grep -v 'Gtk-WARNING\|^$' "$out/pde-host.log"
exit $rc
