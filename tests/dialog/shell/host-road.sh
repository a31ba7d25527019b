#!/bin/bash
# The user's road through the print dialog extension's host: pde-host loads
# the extension from its bundle (with this library inside), clicks Settings,
# and the settings dialog shows on the display; the dialog is photographed
# and closed with a click on OK, as a user would; then the host syncs
# the ticket and ends. The dialog is titled with the printer's name and
# has the dialog's own size, 826 x 650, however wide its section strip.
#
#   host-road.sh PDE_HOST OUTPUT_DIR      (on a display: run it under with-xvfb.sh)
set -u
host=$1 out=$2
mkdir -p "$out"
printer="Room 4.12 lumora"
"$host" --printer "$printer" > "$out/pde-host.log" 2>&1 &
pid=$!
wid=""
# A busy machine may take a while to start the toolkit and ask the printer:
# wait up to a minute, or until the host has ended.
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
  kill -0 "$pid" 2>/dev/null || break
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
  if kill -0 "$pid" 2>/dev/null; then
    # Where the host waits, and what else runs on the display.
    ps -eo pid,ppid,etime,args | grep -v ' ps -eo\| \[.*\]$' >&2
    xdotool search --name '.*' 2>/dev/null | while read -r w; do
      echo "window $w \"$(xdotool getwindowname "$w" 2>/dev/null)\" $(xdotool getwindowgeometry "$w" 2>/dev/null | tr '\n' ' ')"
    done | head -40 >&2
    command -v gdb >/dev/null && timeout 60 gdb -p "$pid" -batch -ex 'thread apply all bt' 2>&1 | grep '^#\|^Thread' >&2
  fi
  kill "$pid" 2>/dev/null; wait "$pid"; cat "$out/pde-host.log"
  exit 1
fi
sleep 0.5
import -window "$wid" "$out/host-road-dialog.png"
echo "dialog window: $(xdotool getwindowgeometry "$wid" | tr '\n' ' ')"
failed=0
title=$(xdotool getwindowname "$wid")
if [ "$title" != "$printer" ]; then
  echo "the dialog's title is \"$title\", not the printer's name \"$printer\""
  failed=1
fi
if ! xdotool getwindowgeometry "$wid" | grep -q "Geometry: 826x650"; then
  echo "the dialog is not 826x650"
  failed=1
fi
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
[ "$failed" -eq 0 ] || exit 1
exit $rc
