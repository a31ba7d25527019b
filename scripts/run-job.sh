#!/usr/bin/env bash
# Sets up, builds and runs the main job: a print dialog session with the
# shipped print dialog extension writes the settings into the print settings
# ticket, then the print filter psfilter prints the sample job from the
# ticket's options with the printer's PPD file, writes the job stream to a
# file and shows its PJL header and the code inserted into the setup
# section (the driver's setup code, the PPD feature code of what the job's
# own options changed, and the end-setup code).
#
#   scripts/run-job.sh                  the stream goes to build/sample-job.prn
#   OUT=file scripts/run-job.sh         ... or to file
#   SHOW_DIALOG=1 scripts/run-job.sh    the settings dialog opens on $DISPLAY
#
# The print dialog is played by pde-host with the bundle the build ships
# (build/plugin/dialogext.plugin, the settings dialog library inside): it
# loads dialogext, opens the panel and syncs it into the ticket, once, and
# the panel's summary is shown. By default no display is needed (without
# DISPLAY the host runs on a private Xvfb): Settings stays unclicked and the ticket
# starts as a saved ticket with the sample settings would (a booklet,
# saddle-stitched, from Tray 2, the rest the printer's defaults). With
# SHOW_DIALOG=1 the host clicks Settings, the settings dialog opens on the
# user's display with the printer's defaults, and after OK the job prints
# with what the person chose (Cancel prints the defaults). The ticket becomes
# the job options a queue hands its filter
# ("TARVO_PRIVATECOREDATA_VERSION=254 S_PCD0001=...", the page format's
# orientation among them), and the queue adds its media, A4, which the filter
# merges into the record.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target psfilter pde-host dialogext_bundle

ppd=resources/ppd/lumora_PRO_480.ppd
if [ ! -f "$ppd" ]; then
  echo "note: $ppd is missing; using the test printer's PPD file" >&2
  ppd=tests/data/filter/test-printer.ppd
fi
job=resources/samples/sample-job.ps
out=${OUT:-$build/sample-job.prn}

bundle=$build/plugin/dialogext.plugin
host_options=(--bundle "$bundle" --ppd "$top/$ppd")
if [ "${SHOW_DIALOG:-0}" = 1 ]; then
  if [ -z "${DISPLAY:-}" ]; then
    echo "SHOW_DIALOG=1 needs a display: set DISPLAY" >&2
    exit 1
  fi
  echo "== print dialog: pde-host with $bundle; choose the settings and click OK"
else
  host_options+=(--no-settings --sample)
  echo "== print dialog: pde-host with $bundle (the sample settings, no dialog)"
fi
# The settings dialog library starts its toolkit when the panel opens, and
# the toolkit needs a display even when no dialog is shown: without one, the
# host runs on a private virtual display of its own (as the tests do), so
# that the panel opens and its summary is shown.
host=("$build/plugin/host/pde-host")
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  host=(tests/resources/with-xvfb.sh "${host[@]}")
fi
options_file=$(mktemp)
trap 'rm -f "$options_file" "$options_file.report"' EXIT
"${host[@]}" "${host_options[@]}" --job-options-file "$options_file" >"$options_file.report" ||
  { cat "$options_file.report"; echo "pde-host failed" >&2; exit 1; }
# The steps, the panel and the summary; the ticket's entries become the job
# options below.
sed -n '1,/^== ticket/p' "$options_file.report" | sed '$d'
options="$(cat "$options_file")"
options+=" com.apple.print.JobInfo.PMJobName=sample-job.ps"
options+=" media=A4"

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
