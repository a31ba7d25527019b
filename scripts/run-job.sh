#!/usr/bin/env bash
# Sets up, builds and runs the main job: prints the sample job through the
# print filter psfilter with the printer's PPD file and a sample settings
# record (a booklet, saddle-stitched, from Tray 2), writes the job stream to
# a file and shows its PJL header and the code inserted into the setup
# section (the driver's setup code, the PPD feature code of what the job's
# own options changed, and the end-setup code).
#
#   scripts/run-job.sh            the stream goes to build/sample-job.prn
#   OUT=file scripts/run-job.sh   ... or to file
#
# The record travels in the job options the way the print dialog extension
# writes them ("TARVO_PRIVATECOREDATA_VERSION=254 S_PCD0001=..."); until the
# extension exists, psfilter-sample-options makes them with the settings
# core. The page format of the job is landscape and its paper A4, as the
# printing system would pass them; the filter merges both into the record.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target psfilter psfilter-sample-options

ppd=resources/ppd/lumora_PRO_480.ppd
if [ ! -f "$ppd" ]; then
  echo "note: $ppd is missing; using the test printer's PPD file" >&2
  ppd=tests/data/filter/test-printer.ppd
fi
job=resources/samples/sample-job.ps
out=${OUT:-$build/sample-job.prn}

options="$("$build/filter/psfilter-sample-options")"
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
