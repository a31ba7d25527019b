#!/usr/bin/env bash
# Speed and memory of psfilter against cat and CUPS's own pstops filter.
#
#   scripts/bench-filter.sh [SIZE_MB]        (default 1024: a 1 GB job)
#
# Generates a large PostScript job (many pages, embedded documents, binary
# blocks and long image lines) and a 10 MB one, then times psfilter, cat and
# pstops (run standalone with PPD set) on the large job in one run, each
# reading the job file and writing to /dev/null, best of RUNS runs (default
# 3), and psfilter and cat once more writing into a pipe, as under CUPS. Prints the throughput of each, the ratios, and the peak memory of each
# (/usr/bin/time), with psfilter's peak memory for the 10 MB job beside the
# large one. Targets: psfilter at least half of cat's throughput and faster
# than pstops; the same peak memory for both job sizes.
#
# Builds psfilter without sanitizers in build-bench (or uses $PSFILTER and
# $SAMPLE_OPTIONS when set). The jobs go to a temporary folder below
# $BENCH_TMP (default /tmp), removed at the end. Not a test: CI does not run it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

size_mb=${1:-1024}
runs=${RUNS:-3}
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

# Writes a job of about $1 MB to $2: pages of text, every 53rd page with a
# binary block (random bytes, NUL, CR and LF included), every 97th with an
# embedded document that has DSC page comments of its own, every 211th with
# an image whose hexadecimal data is one line of 256 KB.
generate() {
  python3 - "$1" "$2" <<'EOF'
import os, random, sys
target = int(sys.argv[1]) * 1024 * 1024
out = open(sys.argv[2], "wb", buffering=1 << 20)
rng = random.Random(480)
text = b"".join(b"72 %d moveto (The quick brown fox jumps over the lazy dog, line %02d of the page.) show\n"
                % (760 - 12 * i, i) for i in range(60))
binary = bytes(rng.getrandbits(8) for _ in range(65536))
embedded = (b"%%BeginDocument: figure.eps\n%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 200\n"
            b"%%Pages: 1\n%%EndComments\n%%BeginSetup\n%%EndSetup\n%%Page: 1 1\n"
            + b"0 0 moveto 200 200 lineto stroke\n" * 1000 + b"%%Trailer\n%%EOF\n%%EndDocument\n")
image = (b"gsave 72 72 translate 256 256 scale 512 256 8 [512 0 0 -256 0 256] {<"
         + bytes(rng.getrandbits(8) for _ in range(131072)).hex().encode() + b">} image grestore\n")
out.write(b"%!PS-Adobe-3.0\n%%Creator: lumora bench\n%%Pages: (atend)\n%%EndComments\n"
          b"%%BeginProlog\n/F { /Courier findfont 10 scalefont setfont } bind def\n%%EndProlog\n"
          b"%%BeginSetup\nF\n%%EndSetup\n")
written, page = 0, 0
while written < target:
    page += 1
    parts = [b"%%%%Page: %d %d\nF\n" % (page, page), text]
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

echo "generating a ${size_mb} MB job and a 10 MB job in $work ..."
large=$work/large.ps
small=$work/small.ps
pages=$(generate "$size_mb" "$large")
generate 10 "$small" >/dev/null
bytes=$(stat -c %s "$large")
echo "large job: $bytes bytes, $pages pages"
cat "$large" >/dev/null  # into the page cache

# Runs one command $runs times; sets best (seconds) and rss (KB, the largest).
measure() {
  best=""
  rss=0
  for _ in $(seq "$runs"); do
    local start end seconds peak
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$work/time.out" "$@" >/dev/null 2>"$work/stderr.out" ||
      { tail -5 "$work/stderr.out" >&2; echo "failed: $*" | cut -c1-200 >&2; exit 1; }
    end=$(date +%s%N)
    seconds=$(awk -v n=$((end - start)) 'BEGIN { printf "%.3f", n / 1e9 }')
    peak=$(tail -n 1 "$work/time.out")
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
    if [ "$peak" -gt "$rss" ]; then rss=$peak; fi
  done
}

export PPD=$ppd
measure cat "$large";                                            cat_s=$best;      cat_rss=$rss
measure "$PSFILTER" 1 bench bench 1 "$options" "$large";         filter_s=$best;   filter_rss=$rss
measure "$pstops" 1 bench bench 1 "" "$large";                   pstops_s=$best;   pstops_rss=$rss
measure "$PSFILTER" 1 bench bench 1 "$options" "$small";         small_rss=$rss
# Under CUPS a filter writes into a pipe to the next filter or the backend.
export PSFILTER options large
measure bash -c 'cat "$large" | cat';                                           cat_pipe_s=$best
measure bash -c '"$PSFILTER" 1 bench bench 1 "$options" "$large" | cat';        filter_pipe_s=$best

throughput() { awk -v b="$bytes" -v s="$1" 'BEGIN { printf "%.1f", (s > 0 ? b / s / 1048576 : 0) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (a > 0 ? b / a : 0) }'; }

echo
printf "%-10s %10s %12s %14s\n" program seconds "MB/s" "peak RSS KB"
printf "%-10s %10s %12s %14s\n" cat "$cat_s" "$(throughput "$cat_s")" "$cat_rss"
printf "%-10s %10s %12s %14s\n" psfilter "$filter_s" "$(throughput "$filter_s")" "$filter_rss"
printf "%-10s %10s %12s %14s\n" pstops "$pstops_s" "$(throughput "$pstops_s")" "$pstops_rss"
printf "%-10s %10s %12s\n" "cat | cat" "$cat_pipe_s" "$(throughput "$cat_pipe_s")"
printf "%-10s %10s %12s\n" "psfilter |" "$filter_pipe_s" "$(throughput "$filter_pipe_s")"
echo
filter_vs_cat=$(ratio "$filter_s" "$cat_s")
filter_vs_pstops=$(ratio "$filter_s" "$pstops_s")
echo "psfilter throughput / cat:    $filter_vs_cat (target >= 0.50)"
echo "psfilter throughput / pstops: $filter_vs_pstops (target > 1.00)"
echo "into a pipe, psfilter / cat:  $(ratio "$filter_pipe_s" "$cat_pipe_s")"
echo "psfilter peak RSS: ${small_rss} KB for 10 MB, ${filter_rss} KB for ${size_mb} MB (target: the same)"
awk -v a="$filter_vs_cat" -v b="$filter_vs_pstops" -v s="$small_rss" -v l="$filter_rss" 'BEGIN {
  ok = a >= 0.5 && b > 1.0 && l <= s * 1.1 + 1024
  print ok ? "targets met" : "targets missed"
}'
