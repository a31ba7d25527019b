#!/bin/bash
# The print dialog host with the shipped bundle and no display: a ticket
# that comes with the sample settings goes through the extension unchanged
# (the job options are byte for byte those of the sample settings record),
# the job options file holds the same line, and a setting the record cannot
# take is refused before the session starts.
#
#   host-sample-ticket.sh PDE_HOST SAMPLE_OPTIONS
set -u
host=$1 sample=$2
fail() { echo "FAILED: $*"; exit 1; }
run=$(mktemp -d /tmp/lumora-host-sample.XXXXXX)
trap 'rm -rf "$run"' EXIT
unset DISPLAY

expected=$("$sample") || fail "the sample options program"
"$host" --no-settings --sample --job-options >"$run/options" 2>"$run/errors" ||
  { cat "$run/errors"; fail "pde-host --no-settings --sample --job-options"; }
[ "$(cat "$run/options")" = "$expected" ] || fail "the ticket's job options differ from the sample record's"
"$host" --no-settings --set InputSlot=MBT --job-options-file "$run/file" >"$run/report" 2>"$run/errors" ||
  { cat "$run/errors" "$run/report"; fail "pde-host --set InputSlot=MBT"; }
[ "$(cat "$run/file")" = "$("$sample" InputSlot=MBT)" ] || fail "the job options file differs from the record's"
grep -q '^Sync (read)  *0$' "$run/report" || fail "the preset ticket was not read: $(cat "$run/report")"
status=0
"$host" --no-settings --set InputSlot=Tray9 >"$run/report" 2>"$run/errors" || status=$?
[ "$status" = 2 ] && grep -q Tray9 "$run/errors" || fail "a setting the record cannot take gave status $status"
echo "the sample ticket goes through the shipped extension unchanged"
