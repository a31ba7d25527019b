#!/usr/bin/env bash
# The Debian package, made with CPack from the install rules and read with
# dpkg-deb, never installed here: its name and fields, exactly the driver's
# files and folders, owned by root, with their modes; the dependencies of
# every library the programs and shared objects load; the site settings a configuration file that
# the package manager keeps. Its tree, unpacked into a throwaway folder and
# configured there by its own postinst (DPKG_ROOT), holds the same files as
# the staging install, and CUPS's checker passes it.
set -euo pipefail
. "$(dirname "$0")/install-checks.sh"

run=$(mktemp -d /tmp/lumora-package.XXXXXX)
trap 'rm -rf "$run"' EXIT

# Uncompressed: the members' compression takes most of CPack's time on a
# busy machine and is dpkg's business; the package's contents are the same.
"$CPACK" --config "$BUILD_DIR/CPackConfig.cmake" -B "$run/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=none \
  >"$run/cpack.log" 2>&1 ||
  { cat "$run/cpack.log" >&2; fail "cpack"; }
arch=$(dpkg --print-architecture)
deb=$run/out/lumora-pro-480_${PROJECT_VERSION}_$arch.deb
[ -f "$deb" ] || { ls "$run/out" >&2; fail "no package $(basename "$deb")"; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lumora-pro-480 ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$PROJECT_VERSION" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no Maintainer or Description"

# Contents: every entry root's; the files with their modes, the folders the
# files need and no others, all 0755.
dpkg-deb -c "$deb" >"$run/contents"
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$run/contents" >&2 || fail "entries not owned by root"
got_files=$(awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $1, $6 }' "$run/contents" | sort -k2)
want_files=$(awk '{
  mode = ""; split("rwxrwxrwx", letters, "")
  for (i = 1; i <= 3; i++) { d = substr($1, i, 1) + 0
    mode = mode (int(d / 4) % 2 ? "r" : "-") (int(d / 2) % 2 ? "w" : "-") (d % 2 ? "x" : "-") }
  print "-" mode, $3 }' "$EXPECTED_TREE" | sort -k2)
[ "$got_files" = "$want_files" ] ||
  { diff <(echo "$want_files") <(echo "$got_files") >&2 || true; fail "the package's files (< expected, > found)"; }
got_dirs=$(awk '$1 ~ /^d/ { sub(/^\./, "", $6); sub(/\/$/, "", $6); print $1, $6 }' "$run/contents" | sort -k2)
want_dirs=$(awk '{ p = $3; while (sub(/\/[^\/]*$/, "", p) && p != "") print "drwxr-xr-x", p }' "$EXPECTED_TREE" | sort -u -k2)
[ "$got_dirs" = "$want_dirs" ] ||
  { diff <(echo "$want_dirs") <(echo "$got_dirs") >&2 || true; fail "the package's folders (< expected, > found)"; }

# The site settings are a configuration file; nothing else is.
dpkg-deb -e "$deb" "$run/control"
[ "$(cat "$run/control/conffiles" 2>/dev/null)" = "$SITE_PATH" ] || fail "conffiles: $(cat "$run/control/conffiles")"

# Dependencies: the package of every library psfilter, the print dialog
# host, the extension and the settings dialog library load, and the
# scheduler and pstops, which psfilter needs but does not load.
dpkg-deb -x "$deb" "$run/root"
depends=" $(field Depends | sed 's/([^)]*)//g; s/[ ,|]\+/ /g') "
needed=(cups-daemon cups-core-drivers)
binaries=("$FILTER_PATH")
if [ -n "$PDE_DIR" ]; then
  # The toolkit's libraries come with the settings dialog library.
  binaries+=("$PDE_DIR/pde-host" "$PDE_DIR/dialogext.plugin/Contents/MacOS/dialogext"
             "$PDE_DIR/dialogext.plugin/Contents/Resources/lumora_PRO_480.dylib")
fi
libraries=()
for binary in "${binaries[@]}"; do
  ldd "$run/root$binary" >"$run/ldd" 2>/dev/null || true
  while read -r name; do
    # "name => path (address)", or "path (address)" for the dynamic loader.
    library=$(awk -v name="$name" '$1 == name && $2 == "=>" { print $3 }
      $1 ~ /^\// && substr($1, length($1) - length(name)) == "/" name { print $1 }' "$run/ldd")
    [ -n "$library" ] || fail "$binary loads $name, which is not found"
    libraries+=("$library")
  done < <(objdump -p "$run/root$binary" | awk '$1 == "NEEDED" { print $2 }')
done
# One look-up in the package database for every library, by the path the
# loader found and by the file it links to (on a merged /usr the database
# may know only one of them): each dpkg -S reads the whole database, seconds
# apiece on a busy machine.
mapfile -t libraries < <(printf '%s\n' "${libraries[@]}" | sort -u)
paths=()
for library in "${libraries[@]}"; do
  paths+=("$library" "$(readlink -f "$library")")
done
dpkg -S "${paths[@]}" >"$run/owners" 2>/dev/null || true
for library in "${libraries[@]}"; do
  owner=$(awk -v path="$library" -v real="$(readlink -f "$library")" '
    /^diversion / { next }
    { at = index($0, ": /"); package = substr($0, 1, at - 1); file = substr($0, at + 2) }
    file == path { print package; found = 1; exit }
    file == real && by_real == "" { by_real = package }
    END { if (!found && by_real != "") print by_real }' "$run/owners")
  [ -n "$owner" ] || fail "no package holds $library"
  needed+=("${owner%%:*}")
done
for package in "${needed[@]}"; do
  case "$depends" in *" $package "*) ;; *) fail "Depends lacks $package: $(field Depends)" ;; esac
done

# The package's tree, configured as dpkg would configure it, but in the
# throwaway folder: its postinst gives the site settings to group lp.
if [ "$(id -u)" -eq 0 ]; then
  DPKG_ROOT=$run/root sh "$run/control/postinst" configure || fail "postinst configure"
fi
check_tree "$run/root" "the unpacked package"
check_contents "$run/root" "the unpacked package"
echo "package: $(basename "$deb"), Depends: $(field Depends)"
