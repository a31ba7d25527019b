#!/usr/bin/env bash
# The main job's script prints the sample settings (a booklet,
# saddle-stitched, from Tray 2) through the queue's own chain, pstops then
# psfilter: the stream carries the PPD code of each choice the dialog made,
# the PJL header of the settings, and the listing marks exactly the choices
# other than the PPD's defaults. A stream of psfilter alone lacks the code.
#
#   sample-job-chain.sh SOURCE_DIR BUILD_DIR
#
# Exits 77 (skipped) without CUPS's pstops or Xvfb.
set -euo pipefail
source_dir=${1:?source folder}
build_dir=${2:?build folder}
pstops=${CUPS_SERVERBIN:-/usr/lib/cups}/filter/pstops
[ -x "$pstops" ] || { echo "SKIPPED: $pstops is missing (Debian package cups-core-drivers)"; exit 77; }
command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is missing"; exit 77; }

run=$(mktemp -d /tmp/lumora-sample-chain.XXXXXX)
trap 'rm -rf "$run"' EXIT
unset DISPLAY SHOW_DIALOG
# A home of its own: the user's settings and custom papers stay out of it.
mkdir "$run/home"
HOME=$run/home USER=tester bash "$source_dir/scripts/print-sample-job.sh" "$build_dir" "$run/job.prn" >"$run/listing" 2>&1 ||
  { cat "$run/listing"; echo "FAILED: print-sample-job.sh"; exit 1; }

python3 - "$run/job.prn" "$run/listing" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
listing = open(sys.argv[2], encoding="utf-8").read().splitlines()
failures = []

def expect(condition, what):
    if not condition:
        failures.append(what)

pjl = (b"\x1b%-12345X@PJL\n"
       b"@PJL SET STRINGCODESET=UTF8\r\n"
       b'@PJL SET USERNAME="tester"\r\n'
       b'@PJL SET JOBNAME="sample-job.ps"\r\n'
       b"@PJL SET ORIENTATION=LANDSCAPE\r\n"
       b"@PJL SET BINDING=LEFT\r\n"
       b"@PJL SET ZVCOETYPE=2\r\n"
       b"@PJL SET SCREENTYPE=AMPHOTOTEXT\r\n"
       b"@PJL SET IMAGESHIFT=CONTROLLER\r\n"
       b'@PJL SET IMAGESHIFTINFO="0,0,0,0,0,0,0,0"\r\n'
       b"@PJL SET HEADERPAGE=OFF\r\n"
       b"@PJL SET CHAPTERMODE=OFF\r\n"
       b"@PJL SET TABIMAGESHIFT=OFF\r\n"
       b"@PJL SET SENDEMAIL=OFF\r\n"
       b"@PJL SET SENDWINMES=OFF\r\n"
       b"@PJL SET BOXHOLDTYPE=PUBLIC\r\n"
       b"@PJL SET HOLD=OFF\r\n"
       b"@PJL SET HOLDTYPE=PUBLIC\r\n"
       b'@PJL SET TONECURVE="OFF"\r\n'
       b"@PJL SET LAYOUT=NORMAL\r\n"
       b"@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS-Adobe-3.0\n")
if not data.startswith(pjl):
    got = data[:len(pjl)].split(b"\n")
    want = pjl.split(b"\n")
    first = next((i for i, (g, w) in enumerate(zip(got, want)) if g != w), min(len(got), len(want)))
    failures.append("the PJL header differs at line %d: %r, expected %r" %
                    (first + 1, got[first] if first < len(got) else b"", want[first] if first < len(want) else b""))

# The code of each choice of the sample settings, as the PPD gives it, in
# pstops's frame inside the setup section.
setup = data[data.find(b"%%BeginSetup"):data.find(b"%%EndSetup")]
chosen = {
    "InputSlot Tray2": b"<</ManualFeed false /MediaPosition 2>>setpagedevice",
    "ZQDuplex True": b"userdict /ZURIDevoveri known { ZURIDevoveri /ZQDuplex (True) put } if "
                     b"<</Duplex true>>setpagedevice",
    "ZQLayout Booklet": b"userdict /ZURIDevoveri known { ZURIDevoveri /ZQLayout (Booklet) put } if",
    "ZQFold Stitch": b"userdict /ZURIDevoveri known { ZURIDevoveri /ZQFold (Stitch) put } if",
}
for feature, code in chosen.items():
    block = b"[{\n%%BeginFeature: *" + feature.encode() + b"\n" + code + b"\n%%EndFeature\n} stopped cleartomark\n"
    expect(block in setup, "the setup section carries the PPD code of *" + feature)
expect(setup.find(b"ZURIDevoveri /PDVersion (2.0.254:0x") > 0, "the driver's setup code is in the setup section")

marked = sorted(line[2:].split(" (default")[0] for line in listing if line.startswith("* "))
expect(marked == sorted(chosen), "the listing marks the chosen features: %s" % marked)
expect(b"\n\x1b%-12345X" in data[-16:], "the stream ends with the PJL end")
for failure in failures:
    print("FAILED: " + failure, file=sys.stderr)
sys.exit(1 if failures else 0)
EOF
echo "the sample job carries the PPD code of its choices and the PJL header"
