#!/usr/bin/env bash
# Prints the sample job from the settings of a print dialog session the way
# a CUPS queue of the printer prints it, with a build that is already made
# (scripts/run-job.sh sets up and builds first).
#
#   scripts/print-sample-job.sh BUILD_DIR [OUT]
#
# pde-host plays the print dialog once with the build's bundle: it writes
# the ticket's job options with the PPD pairs first, as the queue hands
# them to each of its filters. The sample job then goes through the queue's
# own chain, the PPD's *cupsFilter: pstops (CUPS's, from the PPD file and
# the options) puts the code of every PPD option the job marks into the
# setup section, and psfilter adds the PJL header and the driver's code.
# The stream goes to OUT (default BUILD_DIR/sample-job.prn); the script
# shows its PJL header, the PPD features in it (marking the choices other
# than the PPD's defaults, with their code) and the driver's code.
#
# Without SHOW_DIALOG=1 no dialog opens and the ticket starts as a saved
# one with the sample settings (a booklet, saddle-stitched, from Tray 2);
# with SHOW_DIALOG=1 the settings dialog opens on $DISPLAY and the job
# prints what the person chose. USER names the job's user (in the PJL
# header); CUPS_SERVERBIN the folder of CUPS's filters (/usr/lib/cups).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
out=${2:-$build/sample-job.prn}
case "$out" in /*) ;; *) out=$PWD/$out ;; esac
cd "$top"

ppd=resources/ppd/lumora_PRO_480.ppd
job=resources/samples/sample-job.ps
pstops=${CUPS_SERVERBIN:-/usr/lib/cups}/filter/pstops
if [ ! -x "$pstops" ]; then
  echo "$pstops is missing: the queue's chain needs CUPS's pstops (Debian package cups-core-drivers)" >&2
  exit 1
fi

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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${host[@]}" "${host_options[@]}" --ppd-pairs-file "$work/options" >"$work/report" ||
  { cat "$work/report"; echo "pde-host failed" >&2; exit 1; }
# The steps, the panel and the summary; the ticket's entries become the job
# options below.
sed -n '1,/^== ticket/p' "$work/report" | sed '$d'

# The queue adds the job's name and its media, A4, which the filter merges
# into the record.
options="$(cat "$work/options") com.apple.print.JobInfo.PMJobName=sample-job.ps media=A4"
user=${USER:-user}
export PPD="$top/$ppd" CONTENT_TYPE=application/postscript FINAL_CONTENT_TYPE=application/vnd.cups-postscript
"$pstops" 1 "$user" sample-job.ps 1 "$options" "$job" >"$work/pstops.ps" 2>"$work/pstops.log" ||
  { tail -20 "$work/pstops.log" >&2; echo "pstops failed" >&2; exit 1; }
status=0
"$build/filter/psfilter" 1 "$user" sample-job.ps 1 "$options" "$work/pstops.ps" >"$out" || status=$?
if [ "$status" -ne 0 ]; then
  echo "psfilter failed with exit status $status" >&2
  exit 1
fi

# The stream has CR LF lines from the settings core and an ESC in the PJL
# frame: show them readably.
show() { tr -d '\r' | sed 's/\x1b/<ESC>/g'; }

echo
echo "== queue chain: $job ($(wc -c <"$job") bytes) -> pstops -> psfilter -> $out ($(wc -c <"$out") bytes), PPD $ppd"
echo
echo "== PJL header"
sed -n '1,/^@PJL ENTER LANGUAGE/p' "$out" | show
echo
echo "== PPD features in the stream (* a choice other than the PPD's default)"
tr -d '\r' <"$ppd" >"$work/ppd"
chosen=()
while read -r keyword choice; do
  default=$(sed -n "s/^\*Default${keyword#\*}: *//p" "$work/ppd" | head -n 1)
  if [ "$choice" = "$default" ]; then
    echo "  ${keyword#\*} $choice"
  else
    echo "* ${keyword#\*} $choice (default ${default:-none})"
    chosen+=("$keyword $choice")
  fi
done < <(tr -d '\r' <"$out" | sed -n 's/^%%BeginFeature: //p')
echo
echo "== code of the chosen PPD features"
if [ "${#chosen[@]}" -eq 0 ]; then
  echo "(none: every PPD feature has its default choice)"
fi
for feature in "${chosen[@]}"; do
  tr -d '\r' <"$out" | awk -v begin="%%BeginFeature: $feature" \
    '$0 == begin { on = 1 } on { print } on && /^%%EndFeature/ { on = 0 }'
done | show
echo
echo "== the rest of the setup section: the driver's code, the job's own setup"
# The PPD features above and the frames around them left out.
tr -d '\r' <"$out" | sed -n '/^%%BeginSetup/,/^%%EndSetup/p' |
  awk '/^%%BeginFeature:/ { feature = 1 }
       !feature && !/^(\[\{|mark \{|\} ?stopped cleartomark)$/ { print }
       /^%%EndFeature/ { feature = 0 }' | show
echo
echo "== end of the job stream"
tail -n 4 "$out" | show
echo
