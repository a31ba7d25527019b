# Shared by the install checks (sourced): failing, the expected tree and the
# comparison of an installed tree with it. The environment comes from
# tests/install/CMakeLists.txt.

fail() { echo "FAILED: $*" >&2; exit 1; }

# The files below ROOT as "MODE OWNER:GROUP /PATH", sorted; without root the
# owners are whoever ran the install, so only the modes count.
list_tree() {
  if [ "$(id -u)" -eq 0 ]; then
    (cd "$1" && find . -type f -printf '%m %u:%g /%P\n' -o ! -type d -printf '? %u:%g /%P\n') | sort -k3
  else
    (cd "$1" && find . -type f -printf '%m /%P\n' -o ! -type d -printf '? /%P\n') | sort -k2
  fi
}
expected_tree() {
  if [ "$(id -u)" -eq 0 ]; then sort -k3 "$EXPECTED_TREE"; else awk '{print $1, $3}' "$EXPECTED_TREE" | sort -k2; fi
}

# check_tree ROOT WHAT: ROOT holds exactly the expected files with their modes.
check_tree() {
  local got
  got=$(list_tree "$1")
  if [ "$got" != "$(expected_tree)" ]; then
    diff <(expected_tree) <(echo "$got") >&2 || true
    fail "$2 does not hold exactly the expected files (< expected, > found)"
  fi
}

# unresolved LIBRARY HOST: the functions LIBRARY needs (strong undefined
# symbols) that no library it loads, directly or below, and not HOST (which
# exports the platform layer to what it loads) defines. Each of them would
# end the process at its first call, or fail the load with LD_BIND_NOW=1.
unresolved() {
  local libraries
  libraries=$(ldd "$1" 2>/dev/null | awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }')
  comm -23 <(nm -D --undefined-only "$1" | awk '$1 == "U" { sub(/@.*/, "", $2); print $2 }' | sort -u) \
           <(for file in $libraries "$2"; do nm -D --defined-only "$file" 2>/dev/null; done |
             awk 'NF == 3 { sub(/@.*/, "", $3); print $3 }' | sort -u)
}

# check_documents ROOT WHAT: the copyright in the machine-readable format,
# naming the maker for every file, and the changelog as Debian policy wants
# it: gzip -9n (no file name, no time stamp, maximum compression), a valid
# changelog whose latest entry is this package at this version.
check_documents() {
  local copyright=$1$DOC_DIR/copyright changelog=$1$DOC_DIR/changelog.gz header
  cmp "$SOURCE_DIR/cmake/package/copyright" "$copyright" || fail "$2: the copyright differs from the project's"
  [ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "$2: the copyright is not in the machine-readable format 1.0"
  awk '/^Files: \*$/ { files = 1 } files && /^Copyright: Ostrel Vandrix$/ { found = 1 } END { exit !found }' \
    "$copyright" || fail "$2: the copyright names no holder for every file"
  gzip -t "$changelog" 2>/dev/null || fail "$2: changelog.gz is no gzip file"
  # Flags (no FNAME), MTIME 0 and XFL 2 (the slowest, best compression).
  header=$(od -An -tx1 -j3 -N6 "$changelog" | tr -d ' \n')
  [ "$header" = 000000000002 ] || fail "$2: changelog.gz is not compressed with gzip -9n (header $header)"
  gzip -dc "$changelog" >"$run/changelog"
  cmp "$SOURCE_DIR/cmake/package/changelog" "$run/changelog" || fail "$2: the changelog differs from the project's"
  [ "$(dpkg-parsechangelog -l "$run/changelog" -S Source)" = lumora-pro-480 ] &&
    [ "$(dpkg-parsechangelog -l "$run/changelog" -S Version)" = "$PROJECT_VERSION" ] ||
    fail "$2: the changelog's latest entry is not lumora-pro-480 $PROJECT_VERSION"
}

# check_contents ROOT WHAT: the files are the project's own, and CUPS's
# checker passes the PPD with its filter looked up below ROOT.
check_contents() {
  cmp "$SOURCE_DIR/resources/ppd/lumora_PRO_480.ppd" "$1$PPD_PATH" || fail "$2: the PPD differs from the project's"
  cmp "$SOURCE_DIR/resources/site.conf" "$1$SITE_PATH" || fail "$2: the site settings differ from the shipped file"
  check_documents "$1" "$2"
  local status=0 version
  version=$("$1$FILTER_PATH" 2>/dev/null) || status=$?
  [ "$status" = 2 ] && [ "$version" = "R$PROJECT_VERSION" ] ||
    fail "$2: psfilter without arguments gave status $status and \"$version\""
  "$CUPSTESTPPD" -R "$1" "$1$PPD_PATH" >"$run/cupstestppd.out" 2>&1 ||
    { cat "$run/cupstestppd.out" >&2; fail "$2: cupstestppd -R fails"; }
  grep -q ': PASS$' "$run/cupstestppd.out" || { cat "$run/cupstestppd.out" >&2; fail "$2: cupstestppd gives no PASS"; }
  if grep -q 'FAIL' "$run/cupstestppd.out"; then cat "$run/cupstestppd.out" >&2; fail "$2: cupstestppd reports a failure"; fi
  [ -n "$PDE_DIR" ] || return 0
  # The bundle's resources are the build's; the installed host runs the
  # installed extension beside it (no dialog: Settings stays unclicked).
  local file
  for file in Info.plist Resources/PDE.nib Resources/com.apple.print.custompapers.plist \
              Resources/en.lproj/Localizable.strings; do
    cmp "$PDE_BUNDLE_BUILT/Contents/$file" "$1$PDE_DIR/dialogext.plugin/Contents/$file" ||
      fail "$2: the bundle's $file differs from the build's"
  done
  nm -D --defined-only "$1$PDE_DIR/dialogext.plugin/Contents/Resources/lumora_PRO_480.dylib" |
    grep -q ' ShowFromExtern$' || fail "$2: the dialog library exports no ShowFromExtern"
  local library=$1$PDE_DIR/dialogext.plugin/Contents/Resources/lumora_PRO_480.dylib missing
  missing=$(unresolved "$library" "$1$PDE_DIR/pde-host")
  [ -z "$missing" ] || fail "$2: the dialog library calls what neither a library it loads nor the host defines:" $missing
  env -u DISPLAY "$1$PDE_DIR/pde-host" --no-settings --ppd "$1$PPD_PATH" >"$run/pde-host.out" 2>&1 ||
    { cat "$run/pde-host.out" >&2; fail "$2: the installed pde-host with its bundle"; }
  grep -q '^Initialize  *0$' "$run/pde-host.out" && grep -q '^GetSummaryText  *0$' "$run/pde-host.out" &&
    grep -q '^Original Size: A4$' "$run/pde-host.out" ||
    { cat "$run/pde-host.out" >&2; fail "$2: the extension or its dialog library did not run"; }
}
