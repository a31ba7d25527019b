#!/usr/bin/env bash
# Speed and memory of psfilter against cat and CUPS's own pstops filter.
#
#   scripts/bench-filter.sh [SIZE_MB]        (default 200: 200 MB jobs)
#
# Generates two large PostScript jobs: a demanding one (many pages,
# embedded documents, binary blocks and long image lines) and a plain one
# (pages of 400 drawing lines, nothing embedded), plus a 10 MB job and a
# small one. On each large job it runs cat, psfilter and pstops (standalone,
# with PPD set) in turn, RUNS times (default 7), each writing into a pipe as
# under CUPS ("... | cat >/dev/null"), and prints the medians and the medians
# of the paired ratios (each psfilter run against the cat and pstops runs
# beside it). The small job (with the PPD and a settings record) is timed
# per start, psfilter against pstops. The peak memory of psfilter
# (/usr/bin/time) is shown for the 10 MB job and the large one.
# Targets: through a pipe, psfilter at least 0.8 of cat's throughput and at
# least twice pstops's on both large jobs; per small job no slower than
# pstops; the same peak memory for both job sizes.
#
# Builds psfilter without sanitizers in build-bench (or uses $PSFILTER and
# $SAMPLE_OPTIONS when set). The jobs go to a temporary folder below
# $BENCH_TMP (default /tmp), removed at the end. Not a test: CI does not run it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

size_mb=${1:-200}
runs=${RUNS:-7}
case "$size_mb" in '' | *[!0-9]*) echo "usage: $0 [SIZE_MB]" >&2; exit 2 ;; esac
[ "$size_mb" -ge 1 ] || { echo "usage: $0 [SIZE_MB]" >&2; exit 2; }

if [ ! -x /usr/bin/time ]; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends time >/dev/null
  else
    echo "needs /usr/bin/time (Debian package time)" >&2; exit 2
  fi
fi
pstops=/usr/lib/cups/filter/pstops
[ -x "$pstops" ] || { echo "needs $pstops (Debian package cups-core-drivers)" >&2; exit 2; }

if [ -z "${PSFILTER:-}" ]; then
  scripts/setup.sh
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORA_BENCH=OFF >/dev/null
  cmake --build build-bench --target psfilter psfilter-sample-options >/dev/null
  PSFILTER=$top/build-bench/filter/psfilter
  SAMPLE_OPTIONS=$top/build-bench/filter/psfilter-sample-options
fi
ppd=$top/resources/ppd/lumora_PRO_480.ppd
options=$("${SAMPLE_OPTIONS:?SAMPLE_OPTIONS must name the sample options program}" --ppd-pairs)

work=$(mktemp -d "${BENCH_TMP:-/tmp}/lumora-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Writes a job of about $2 MB to $3 and prints its number of pages. Kind
# $1 "demanding": pages of text, every 53rd page with a binary block (random
# bytes, NUL, CR and LF included), every 97th with an embedded document that
# has DSC page comments of its own, every 211th with an image whose
# hexadecimal data is one line of 256 KB. Kind "plain": pages of 400
# drawing lines, nothing embedded.
generate() {
  python3 - "$1" "$2" "$3" <<'EOF'
import random, sys
kind, target = sys.argv[1], int(sys.argv[2]) * 1024 * 1024
out = open(sys.argv[3], "wb", buffering=1 << 20)
rng = random.Random(480)
if kind == "plain":
    text = b"".join(b"newpath %d %d moveto %d %d lineto 0.5 setlinewidth stroke\n"
                    % (72 + i % 400, 72 + i * 7 % 700, 300 + i % 200, 100 + i * 13 % 600) for i in range(400))
    font = b""
else:
    text = b"".join(b"72 %d moveto (The quick brown fox jumps over the lazy dog, line %02d of the page.) show\n"
                    % (760 - 12 * i, i) for i in range(60))
    font = b"F\n"
    binary = bytes(rng.getrandbits(8) for _ in range(65536))
    embedded = (b"%%BeginDocument: figure.eps\n%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 200\n"
                b"%%Pages: 1\n%%EndComments\n%%BeginSetup\n%%EndSetup\n%%Page: 1 1\n"
                + b"0 0 moveto 200 200 lineto stroke\n" * 1000 + b"%%Trailer\n%%EOF\n%%EndDocument\n")
    image = (b"gsave 72 72 translate 256 256 scale 512 256 8 [512 0 0 -256 0 256] {<"
             + bytes(rng.getrandbits(8) for _ in range(131072)).hex().encode() + b">} image grestore\n")
out.write(b"%!PS-Adobe-3.0\n%%Creator: lumora bench\n%%Pages: (atend)\n%%EndComments\n"
          b"%%BeginProlog\n/F { /Courier findfont 10 scalefont setfont } bind def\n%%EndProlog\n"
          b"%%BeginSetup\n" + font + b"%%EndSetup\n")
written, page = 0, 0
while written < target:
    page += 1
    parts = [b"%%%%Page: %d %d\n" % (page, page) + font, text]
    if kind != "plain":
        if page % 53 == 0:
            parts.append(b"%%BeginBinary: 65536\n" + binary + b"\n%%EndBinary\n")
        if page % 97 == 0:
            parts.append(embedded)
        if page % 211 == 0:
            parts.append(image)
    parts.append(b"showpage\n")
    chunk = b"".join(parts)
    out.write(chunk)
    written += len(chunk)
out.write(b"%%%%Trailer\n%%%%Pages: %d\n%%%%EOF\n" % page)
out.close()
print(page)
EOF
}

echo "generating ${size_mb} MB jobs, a 10 MB job and a small one in $work ..."
large=$work/large.ps
plain=$work/plain.ps
small=$work/small.ps
tiny=$work/tiny.ps
pages=$(generate demanding "$size_mb" "$large")
plain_pages=$(generate plain "$size_mb" "$plain")
generate demanding 10 "$small" >/dev/null
head -c 20000 "$plain" >"$tiny"
printf '%%%%Trailer\n%%%%EOF\n' >>"$tiny"
echo "demanding job: $(stat -c %s "$large") bytes, $pages pages; plain job: $(stat -c %s "$plain") bytes, $plain_pages pages"
cat "$large" "$plain" >/dev/null  # into the page cache

# Peak memory (KB) of one command.
peak_rss() {
  /usr/bin/time -f %M -o "$work/time.out" "$@" >/dev/null 2>"$work/stderr.out" ||
    { tail -5 "$work/stderr.out" >&2; echo "failed: $*" | cut -c1-200 >&2; exit 1; }
  tail -n 1 "$work/time.out"
}

export PPD=$ppd
small_rss=$(peak_rss "$PSFILTER" 1 bench bench 1 "$options" "$small")
large_rss=$(peak_rss "$PSFILTER" 1 bench bench 1 "$options" "$large")

# Paired runs; prints the medians and whether the speed targets are met.
PSFILTER=$PSFILTER OPTIONS=$options PSTOPS=$pstops RUNS=$runs python3 - "$large" "$plain" "$tiny" <<'EOF'
import os, statistics, subprocess, sys, time

psfilter, options = os.environ["PSFILTER"], os.environ["OPTIONS"]
pstops, runs = os.environ["PSTOPS"], int(os.environ["RUNS"])
quiet = subprocess.DEVNULL
median = statistics.median

def piped(command):
    """Seconds of command | cat >/dev/null."""
    start = time.perf_counter()
    first = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=quiet)
    second = subprocess.Popen(["cat"], stdin=first.stdout, stdout=quiet)
    first.stdout.close()
    second.wait()
    if first.wait() != 0:
        sys.exit("failed: " + command[0])
    return time.perf_counter() - start

def alone(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=quiet, stderr=quiet, check=True)
    return time.perf_counter() - start

def job(program, path):
    return [program, "1", "bench", "bench", "1", options if program == psfilter else "", path]

ok = True
for label, path in (("demanding", sys.argv[1]), ("plain", sys.argv[2])):
    mb = os.path.getsize(path) / 1048576
    times = {"cat": [], "psfilter": [], "pstops": []}
    vs_cat, vs_pstops = [], []
    for _ in range(runs):
        c = piped(["cat", path])
        f = piped(job(psfilter, path))
        s = piped(job(pstops, path))
        times["cat"].append(c); times["psfilter"].append(f); times["pstops"].append(s)
        vs_cat.append(c / f); vs_pstops.append(s / f)
    print("%s job, %d runs into a pipe (medians):" % (label, runs))
    for name, values in times.items():
        print("  %-9s %7.3f s %8.1f MB/s" % (name, median(values), mb / median(values)))
    print("  psfilter / cat throughput, paired median:    %.2f (target >= 0.80)" % median(vs_cat))
    print("  psfilter / pstops throughput, paired median: %.2f (target >= 2.00)" % median(vs_pstops))
    ok = ok and median(vs_cat) >= 0.8 and median(vs_pstops) >= 2.0

filt, stops, ratio = [], [], []
for _ in range(max(30, runs)):
    f = alone(job(psfilter, sys.argv[3]))
    s = alone(job(pstops, sys.argv[3]))
    filt.append(f); stops.append(s); ratio.append(s / f)
print("small job (20 KB, with the PPD and a record), per start: psfilter %.2f ms, pstops %.2f ms" %
      (1000 * median(filt), 1000 * median(stops)))
print("  pstops / psfilter time, paired median: %.2f (target >= 1.00)" % median(ratio))
ok = ok and median(ratio) >= 1.0
print("speed targets met" if ok else "speed targets missed")
EOF

echo "psfilter peak RSS: ${small_rss} KB for 10 MB, ${large_rss} KB for ${size_mb} MB (target: the same)"
awk -v s="$small_rss" -v l="$large_rss" 'BEGIN { print (l <= s * 1.1 + 1024 ? "memory target met" : "memory target missed") }'
