#!/bin/bash
# The shipped settings dialog library as its hosts load it, with a fresh home.
#
#   host-printer.sh bind-now PDE_HOST OUTPUT_DIR
#       The print dialog extension's host with its bundle, every symbol of
#       the bundle's libraries bound on loading (LD_BIND_NOW=1): the panel
#       opens, the dialog shows and closes on OK (host-road.sh).
#   host-printer.sh query LIBRARY_HOST LIBRARY OUTPUT_DIR
#       library-host loads LIBRARY as the extension does (lazily bound) and
#       opens the dialog for a printer at 127.0.0.1. In a network namespace
#       of the test's own the stand-in printer's agent answers on the
#       standard SNMP port there; the dialog asks it for the installed
#       options, which are stored and read back (exit 77: no namespace).
#
# Run under nothing: each starts its own Xvfb.
set -u
here=$(cd "$(dirname "$0")" && pwd)
xvfb=$here/../../resources/with-xvfb.sh
mode=$1
shift

if [ "$mode" = bind-now ]; then
  host=$1 out=$2
  export HOME=$out/home
  rm -rf "$HOME" && mkdir -p "$HOME"
  LD_BIND_NOW=1 "$xvfb" "$here/host-road.sh" "$host" "$out"
  exit
fi

if [ "$mode" = query ]; then
  unshare --net true 2>/dev/null || { echo "no network namespace of our own here"; exit 77; }
  exec unshare --net bash -c 'ip link set lo up && LUMORA_STAND_IN_SNMP_PORT=161 exec "$@"' host-printer \
    "$here/../device/with-printer.sh" "$0" query-inside "$@"
fi

# query-inside: in the namespace, the stand-in printer running.
library_host=$1 library=$2 out=$3
export HOME=$out/home
rm -rf "$HOME" && mkdir -p "$HOME"
# The printer's installed-options word: bit 8, the first finisher.
echo "1.3.6.1.4.1.47211.1.1.1.5.6.1.0 integer 256" > "$LUMORA_TEST_PRINTER_DIR/fixture.txt"
# host-road.sh starts its host with "--printer NAME".
cat > "$out/library-host-printer" <<EOF
#!/bin/sh
exec "$library_host" "$library" printer "\$2"
EOF
chmod +x "$out/library-host-printer"
"$xvfb" "$here/host-road.sh" "$out/library-host-printer" "$out" || exit 1

# "InstallableOptions" holds the record in Base64: the valid word (4 bytes),
# then finisher, trimmer, punch, z-fold, multi-hole punch, LCT, post inserter.
stored=$(sed -n 's/^InstallableOptions=//p' "$HOME"/.lumora*)
finisher=$(printf '%s' "$stored" | base64 -d 2>/dev/null | od -An -tu1 -j4 -N1 | tr -d ' ')
if [ "$finisher" != 1 ]; then
  echo "the stored installed options \"$stored\" do not hold the printer's finisher 1"
  exit 1
fi
echo "installed options from the printer: $stored"
