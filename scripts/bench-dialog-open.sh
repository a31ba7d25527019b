#!/usr/bin/env bash
# usage: scripts/bench-dialog-open.sh BUILD_DIR TOOLS_DIR [RUNS]
# How long the settings dialog takes to open against the generic Linux print
# dialog: from pde-host's start until the settings dialog is mapped, beside
# GTK's own print dialog from its program's start until mapped. Both run in
# turn, RUNS times each (default 10), on one private Xvfb, pinned to the
# same two cores; prints the medians and their ratio. BUILD_DIR is a Release
# build (-DLUMORA_BENCH=ON for figures worth reporting); TOOLS_DIR holds the
# timing programs map-time.c and gtk-print-dialog-open.c. Not part of CI.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
tools=$(cd "${2:?folder of map-time.c and gtk-print-dialog-open.c}" && pwd)
runs=${3:-10}
# The bundle holds its own copy of the dialog library: it is what pde-host loads.
cmake --build "$build" --target pde-host lumora_PRO_480 dialogext dialogext_bundle
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/map-time" "$tools/map-time.c" -lX11
cc -O2 -o "$work/gtk-print-dialog-open" "$tools/gtk-print-dialog-open.c" \
  $(pkg-config --cflags --libs gtk+-3.0 gtk+-unix-print-3.0)
host=$(find "$build" -name pde-host -type f -perm -u+x | head -n 1)
[ -n "$host" ] || { echo "no pde-host in $build" >&2; exit 1; }
cores=${BENCH_CORES:-0,1}

cat > "$work/rounds.sh" <<ROUNDS
#!/usr/bin/env bash
# One Xvfb for all rounds; each program gets a fresh home folder.
set -u
for i in \$(seq 1 $runs); do
  rm -rf "$work/home" && mkdir -p "$work/home"
  HOME="$work/home" NO_AT_BRIDGE=1 GDK_BACKEND=x11 taskset -c $cores \
    "$work/map-time" Print -- "$work/gtk-print-dialog-open" | sed 's/^/gtk /'
  rm -rf "$work/home" && mkdir -p "$work/home"
  HOME="$work/home" NO_AT_BRIDGE=1 GDK_BACKEND=x11 taskset -c $cores \
    "$work/map-time" "lumora PRO 480" -- "$host" --ppd "$here/resources/ppd/lumora_PRO_480.ppd" | sed 's/^/dialog /'
done
ROUNDS
chmod +x "$work/rounds.sh"
"$here/tests/resources/with-xvfb.sh" "$work/rounds.sh" > "$work/times"
python3 - "$work/times" <<'PY'
import statistics, sys
times = {"gtk": [], "dialog": []}
for line in open(sys.argv[1]):
    kind, value = line.split()
    times[kind].append(float(value))
gtk, dialog = statistics.median(times["gtk"]), statistics.median(times["dialog"])
print("GTK print dialog, start to mapped: median %.0f ms of %d (%s)" % (gtk, len(times["gtk"]), " ".join("%.0f" % t for t in times["gtk"])))
print("settings dialog via pde-host, start to mapped: median %.0f ms of %d (%s)" % (dialog, len(times["dialog"]), " ".join("%.0f" % t for t in times["dialog"])))
print("ratio settings / GTK: %.2f" % (dialog / gtk))
PY
