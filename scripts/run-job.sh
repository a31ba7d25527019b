#!/usr/bin/env bash
# Sets up, builds and runs the main job: a print dialog session chooses the
# settings and the print dialog extension writes them into the print
# settings ticket, then the print filter psfilter prints the sample job from
# the ticket's options with the printer's PPD file, writes the job stream to
# a file and shows its PJL header and the code inserted into the setup
# section (the driver's setup code, the PPD feature code of what the job's
# own options changed, and the end-setup code).
#
#   scripts/run-job.sh            the stream goes to build/sample-job.prn
#   OUT=file scripts/run-job.sh   ... or to file
#
# The print dialog is played by pde-host: it loads dialogext from its bundle,
# opens the panel, clicks Settings and syncs the panel into the ticket. The
# settings dialog in that bundle is the scripted one of the tests, which
# chooses the sample settings (a booklet, saddle-stitched, from Tray 2)
# without a display. The ticket becomes the job options a queue hands its
# filter ("TARVO_PRIVATECOREDATA_VERSION=254 S_PCD0001=..."). The job's page
# format is landscape and its paper A4, as the printing system would pass
# them; the filter merges both into the record.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target psfilter pde-host pde_test_bundle_recording

ppd=resources/ppd/lumora_PRO_480.ppd
if [ ! -f "$ppd" ]; then
  echo "note: $ppd is missing; using the test printer's PPD file" >&2
  ppd=tests/data/filter/test-printer.ppd
fi
job=resources/samples/sample-job.ps
out=${OUT:-$build/sample-job.prn}

bundle=$build/tests/plugin/bundles/recording/dialogext.plugin
echo "== print dialog: pde-host with $bundle"
"$build/plugin/host/pde-host" --bundle "$bundle" --ppd "$top/$ppd" | sed -n '1,/^== summary/p' | sed '$d'
options="$("$build/plugin/host/pde-host" --bundle "$bundle" --ppd "$top/$ppd" --job-options)"
options+=" com.apple.print.JobInfo.PMJobName=sample-job.ps"
options+=" com.apple.print.PageFormat.PMOrientation=2 media=A4"

status=0
PPD="$top/$ppd" "$build/filter/psfilter" 1 "${USER:-user}" sample-job.ps 1 "$options" "$job" >"$out" || status=$?
if [ "$status" -ne 0 ]; then
  echo "psfilter failed with exit status $status" >&2
  exit 1
fi

# The stream has CR LF lines from the settings core and an ESC in the PJL
# frame: show them readably.
show() { tr -d '\r' | sed 's/\x1b/<ESC>/g'; }

echo
echo "== psfilter: $job ($(wc -c <"$job") bytes) -> $out ($(wc -c <"$out") bytes), PPD $ppd"
echo
echo "== PJL header"
sed -n '1,/^@PJL ENTER LANGUAGE/p' "$out" | show
echo
echo "== setup section with the inserted code"
sed -n '/^%%BeginSetup/,/^%%EndSetup/p' "$out" | show
echo
echo "== PPD feature code"
if grep -q '^%%BeginFeature:' "$out"; then
  sed -n '/^mark {/,/^} stopped cleartomark/p' "$out" | show
else
  echo "(none: the job's options changed no PPD option)"
fi
echo
echo "== end of the job stream"
tail -n 4 "$out" | show
echo
