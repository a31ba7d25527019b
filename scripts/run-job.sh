#!/usr/bin/env bash
# Sets up, builds and runs the main job: a print dialog session with the
# shipped print dialog extension writes the settings into the print settings
# ticket, and the sample job prints from the ticket's options the way the
# printer's CUPS queue prints it: through the queue's own filter chain,
# CUPS's pstops (the PPD code of every option the job marks: tray, duplex,
# booklet, finishing, output bin, date stamp and the rest) and then the
# print filter psfilter (the PJL header and the driver's code), with the
# printer's PPD file. The job stream goes to a file; the script shows its
# PJL header, the PPD features in it (the choices other than the PPD's
# defaults marked, with their code) and the driver's code
# (scripts/print-sample-job.sh does all this with the build).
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
# the job options a queue hands each of its filters, the PPD pairs first
# ("PageSize=A4 InputSlot=Tray2 ... TARVO_PRIVATECOREDATA_VERSION=254
# S_PCD0001=...", the page format's orientation among them), and the queue
# adds its media, A4, which the filter merges into the record.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target psfilter pde-host dialogext_bundle

out=${OUT:-$build/sample-job.prn}
exec scripts/print-sample-job.sh "$build" "$out"
