#!/usr/bin/env bash
# Prints a sample job through a real CUPS with the driver as it is installed:
# installs the build into a staging folder (cmake --install, DESTDIR), starts
# a private cupsd (its own configuration and spool in a temporary folder, its
# filter folder the staged server-bin, its models the staged PPD folder,
# listening on a loopback port), finds the printer with lpinfo -m, creates
# the queue with lpadmin -m from the installed model, prints a job with lp
# whose options carry a settings record the way the print dialog writes
# them, and checks the job stream the file backend wrote. Then runs the same
# filter chain through cupsfilter. The daemon it started is stopped on every
# way out.
#
#   print-through-cups.sh BUILD_DIR SAMPLE_OPTIONS
#
# BUILD_DIR is the build to install, SAMPLE_OPTIONS the program that prints
# the job options of the sample record. The environment names the cmake
# program (CMAKE) and the install's server-bin and model folders
# (CUPS_SERVERBIN, PPD_DIR). Needs root (the filter must be owned by root,
# and cupsd runs filters as user lp); exits 77 (skipped) without it or
# without the CUPS programs.
set -euo pipefail

build_dir=${1:?build folder}
sample_options=${2:?sample options program}
cmake=${CMAKE:-cmake}
serverbin=${CUPS_SERVERBIN:-/usr/lib/cups}
ppd_dir=${PPD_DIR:-/usr/share/ppd}
model=lumora/lumora_PRO_480.ppd
umask 022   # lp reads and runs what the install stages

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "needs root: the filter must be owned by root and cupsd runs filters as lp"
for program in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/sbin/lpinfo /usr/sbin/cupsfilter lp lpstat python3; do
  command -v "$program" >/dev/null || skip "$program is missing (Debian packages cups-daemon, cups-client, cups)"
done
[ -x /usr/lib/cups/filter/pstops ] || skip "pstops is missing (Debian package cups-core-drivers)"
id lp >/dev/null 2>&1 || skip "user lp is missing"

# Everything lives below one folder that lp can traverse (mktemp gives 0700).
run=$(mktemp -d /tmp/lumora-cups.XXXXXX)
chmod 755 "$run"
pid=""
stop_daemon() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
  fi
}
cleanup() {
  stop_daemon
  if [ "${KEEP_CUPS_RUN:-0}" = 1 ]; then echo "kept $run"; else rm -rf "$run"; fi
}
trap cleanup EXIT

# A free loopback port.
port=""
for _ in $(seq 50); do
  candidate=$((40000 + RANDOM % 20000))
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then port=$candidate; break; fi
done
[ -n "$port" ] || fail "no free port"
host=127.0.0.1:$port
# Keep the clients away from the system's client.conf and /run/cups.
export CUPS_SERVER=$host CUPS_STATEDIR=$run/state

mkdir -p "$run"/{etc,spool/tmp,cache,state,log,out}   # TempDir must exist or cupsd exits silently
chown lp "$run/out"
# The driver as an administrator installs it, staged.
stage=$run/stage
DESTDIR=$stage "$cmake" --install "$build_dir" >"$run/log/install" 2>&1 ||
  { cat "$run/log/install" >&2; fail "cmake --install"; }
ppd=$stage$ppd_dir/$model
[ -x "$stage$serverbin/filter/psfilter" ] && [ -f "$ppd" ] || fail "the install staged no psfilter or no PPD"
# The staged server-bin gets CUPS's own programs beside our filter (copies
# keep root as owner and the modes, which cupsd demands of every filter);
# the data folder is CUPS's, with the staged PPD folder as its models.
cp -a --no-clobber /usr/lib/cups/. "$stage$serverbin/"
mkdir "$run/data"
for entry in /usr/share/cups/*; do
  [ "$(basename "$entry")" = model ] || ln -s "$entry" "$run/data/"
done
ln -s "$stage$ppd_dir" "$run/data/model"
# A copy of cupsd escapes a profile that confines the installed program.
cp /usr/sbin/cupsd "$run/cupsd"

cat >"$run/etc/cups-files.conf" <<EOF
ServerRoot $run/etc
ServerBin $stage$serverbin
DataDir $run/data
RequestRoot $run/spool
TempDir $run/spool/tmp
CacheDir $run/cache
StateDir $run/state
ErrorLog $run/log/error_log
AccessLog $run/log/access_log
PageLog $run/log/page_log
Printcap $run/etc/printcap
FileDevice Yes
EOF
cat >"$run/etc/cupsd.conf" <<EOF
LogLevel debug
Listen $host
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

# The sample job: two pages with the usual DSC structure.
job=$run/job.ps
cat >"$job" <<'EOF'
%!PS-Adobe-3.0
%%Title: Sample booklet
%%Pages: 2
%%EndComments
%%BeginProlog
/Body { /Courier findfont 12 scalefont setfont 72 720 moveto show } bind def
%%EndProlog
%%BeginSetup
%%EndSetup
%%Page: 1 1
(LUMORA-SAMPLE-PAGE-ONE) Body showpage
%%Page: 2 2
(LUMORA-SAMPLE-PAGE-TWO) Body showpage
%%Trailer
%%EOF
EOF

# The options of the sample record (a booklet, saddle-stitched, from Tray 2)
# as the print dialog writes them into the ticket: the PPD keyword and
# choice pairs, the version option and the Base64 pieces. Landscape makes
# the filter's merge change the binding side, so the filter adds PPD
# feature code of its own.
record_options=$("$sample_options" --ppd-pairs)
case "$record_options" in
  *TARVO_PRIVATECOREDATA_VERSION=254*S_PCD0001=*) ;;
  *) fail "the sample options carry no settings record: $record_options" ;;
esac

"$run/cupsd" -t -c "$run/etc/cupsd.conf" -s "$run/etc/cups-files.conf" >"$run/log/config-check" 2>&1 ||
  { cat "$run/log/config-check"; fail "cupsd rejects the configuration"; }
"$run/cupsd" -f -c "$run/etc/cupsd.conf" -s "$run/etc/cups-files.conf" >"$run/log/cupsd.out" 2>&1 &
pid=$!
# "lpstat -r" exits 0 even when no scheduler runs: compare its text.
for i in $(seq 500); do
  lpstat -h "$host" -r 2>/dev/null | grep -qx 'scheduler is running' && break
  kill -0 "$pid" 2>/dev/null || { cat "$run/log/cupsd.out"; fail "cupsd ended"; }
  [ "$i" -lt 500 ] || fail "cupsd did not start"
  sleep 0.02
done

# The installed model, listed by its maker and model name.
nickname=$(sed -n 's/^\*NickName: *"\(.*\)"\r\?$/\1/p' "$ppd")
lpinfo -h "$host" -m >"$run/log/models" 2>&1 || { cat "$run/log/models" >&2; fail "lpinfo -m"; }
grep -qxF "$model $nickname" "$run/log/models" ||
  { grep -i lumora "$run/log/models" >&2 || true; fail "lpinfo -m does not list \"$model $nickname\""; }

out=$run/out/job.prn
# The same settings from a saved ticket that also holds a piece an older
# writer left behind (127) and stray numbers (0, and 129 after a gap): the
# print dialog's panel shows the settings of pieces 1 to 126, and so must
# the job print them.
stale_out=$run/out/stale.prn
filler=$(printf 'Q%.0s' $(seq 255))
stale_options="$record_options S_PCD0127=$filler S_PCD0000=$filler S_PCD0129=$filler"
# Warns that printer drivers are deprecated; PPD queues still work in 2.4.
for queue in lumora:$out lumora-stale:$stale_out; do
  lpadmin -h "$host" -p "${queue%%:*}" -E -v "file://${queue#*:}" -m "$model" 2>"$run/log/lpadmin.err" ||
    { cat "$run/log/lpadmin.err"; fail "lpadmin"; }
done
grep -qF "*NickName: \"$nickname\"" "$run/etc/ppd/lumora.ppd" || fail "the queue's PPD is not the installed model"

# Prints the job on queue $1 with the options $2 and waits until it completed.
print_job() {
  local queue=$1 options=$2 job_id job_number done_job=0
  job_id=$(lp -h "$host" -d "$queue" -U tester -t "Sample booklet" -o "$options" \
    -o orientation-requested=4 "$job" | awk '{print $4}')
  [ -n "$job_id" ] || fail "lp queued no job"
  job_number=${job_id##*-}
  for _ in $(seq 600); do
    if lpstat -h "$host" -W completed -o "$queue" | grep -q "^$job_id "; then done_job=1; break; fi
    # A failing filter leaves the job stopped, still pending.
    if grep -qE "\[Job $job_number\] (Job stopped|Stopping job)|insecure permissions|not available" \
        "$run/log/error_log" 2>/dev/null; then
      break
    fi
    sleep 0.05
  done
  if [ "$done_job" != 1 ] || ! grep -q "\[Job $job_number\] Job completed" "$run/log/error_log"; then
    grep -E "^[EW]|\[Job $job_number\].*(psfilter|pstops|exit|crash|signal)" "$run/log/error_log" | tail -40 >&2 || true
    fail "job $job_id did not complete"
  fi
  grep -q "\[Job $job_number\].*psfilter" "$run/log/error_log" || fail "cupsd did not run psfilter"
  echo "$job_id"
}
job_id=$(print_job lumora "$record_options")
stale_job_id=$(print_job lumora-stale "$stale_options")
stop_daemon

# The job stream: PJL header, the filter's setup code, the feature code
# that pstops wrote for the ticket's pairs from our PPD, the filter's own
# feature code for the fields its merge changed, the pages, the PJL end.
check_stream() {
  python3 - "$1" "$2" <<'EOF'
import sys
path, user = sys.argv[1], sys.argv[2].encode()
data = open(path, "rb").read()
failures = []

def expect(condition, what):
    if not condition:
        failures.append(what)

def feature(keyword, choice, code):
    return (b"%%BeginFeature: *" + keyword + b" " + choice + b"\n" + code + b"\n%%EndFeature\n")

def filter_feature(keyword, choice):
    code = b"userdict /ZURIDevoveri known { ZURIDevoveri /" + keyword + b" (" + choice + b") put } if"
    return b"mark {\n" + feature(keyword, choice, code) + b"} stopped cleartomark\n"

def entry(keyword, choice):
    return feature(keyword, choice,
                   b"userdict /ZURIDevoveri known { ZURIDevoveri /" + keyword + b" (" + choice + b") put } if")

expect(data.startswith(b"\x1b%-12345X@PJL\n@PJL SET "), "the stream begins with the PJL header")
expect(b'@PJL SET USERNAME="' + user + b'"\r\n' in data, "the PJL header names the job's user")
enter = data.find(b"@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS-Adobe-3.0")
expect(enter > 0, "the PJL header ends with ENTER LANGUAGE right before the job")
expect(data.endswith(b"\n\x1b%-12345X"), "the stream ends with the PJL end")

begin = data.find(b"%%BeginSetup")
end = data.find(b"%%EndSetup")
expect(0 < begin < end, "the job keeps its setup section")
setup = data[begin:end]
expect(b"\r\nuserdict /ZURIDevoveri known not { userdict /ZURIDevoveri 100 dict put } if\r\n"
       b"ZURIDevoveri /PDVersion (2.0.254:0x" in setup, "the filter's setup code follows %%BeginSetup")
expect(b"ZURIDevoveri /TrayConfiguration" in setup, "the setup code carries the trays' media")
# pstops writes the code of the job's PPD options, taken from our PPD.
expect(entry(b"ZQLayout", b"Booklet") in setup, "the ticket's ZQLayout pair has the PPD's code")
expect(entry(b"ZQFold", b"Stitch") in setup, "the ticket's ZQFold pair has the PPD's code")
expect(feature(b"InputSlot", b"Tray2", b"<</ManualFeed false /MediaPosition 2>>setpagedevice") in setup,
       "the ticket's InputSlot pair has the PPD's code")
# The filter's own feature code: landscape moved the binding to the top.
block = filter_feature(b"ZQBinding", b"TopBinding")
at = setup.find(block)
expect(at > 0, "the filter writes the feature code of the changed binding")
expect(at > setup.find(entry(b"ZQLayout", b"Booklet")), "the filter's feature code follows the job's own")
expect(b"ZURIDevoveri /Tarvo_NupP0 known" in setup[at:], "the end-setup code follows the feature code")

expect(data.count(b"%%TARVOPAGETRAILER%%") == 2, "both pages get the page trailer code")
expect(b"LUMORA-SAMPLE-PAGE-ONE" in data and b"LUMORA-SAMPLE-PAGE-TWO" in data, "the pages pass")
for failure in failures:
    print("FAILED: " + failure + " (" + path + ")", file=sys.stderr)
sys.exit(1 if failures else 0)
EOF
}
[ -s "$out" ] || fail "the file backend wrote nothing"
check_stream "$out" tester
echo "queue: job $job_id printed through pstops and psfilter into $(wc -c <"$out") bytes"
[ -s "$stale_out" ] || fail "the file backend wrote nothing for the ticket with stale pieces"
check_stream "$stale_out" tester
echo "queue: job $stale_job_id with stale and stray pieces printed the same settings"

# The same chain without a daemon: cupsfilter reads the PPD's *cupsFilter
# line (-e) and runs the filters as the calling user, who owns the job.
cupsfilter -c "$run/etc/cups-files.conf" -e -p "$ppd" -m printer/lumora -t "Sample booklet" \
  -o "$record_options" -o orientation-requested=4 "$job" \
  >"$run/cupsfilter.prn" 2>"$run/log/cupsfilter.err" ||
  { tail -20 "$run/log/cupsfilter.err" >&2; fail "cupsfilter"; }
check_stream "$run/cupsfilter.prn" "$(id -un)"
echo "cupsfilter: $(wc -c <"$run/cupsfilter.prn") bytes"
echo "ALL CHECKS PASSED"
