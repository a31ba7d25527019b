#!/usr/bin/env bash
# The install as an administrator runs it (cmake --install), into a staging
# folder (DESTDIR): exactly the driver's files with their owners and modes,
# CUPS's checker passes the installed PPD with the installed filter, and a
# second install keeps the site settings the site has edited.
set -euo pipefail
. "$(dirname "$0")/install-checks.sh"

run=$(mktemp -d /tmp/lumora-install.XXXXXX)
trap 'rm -rf "$run"' EXIT
stage=$run/stage

install_into() {
  DESTDIR=$1 "$CMAKE" --install "$BUILD_DIR" >"$run/install.log" 2>&1 ||
    { cat "$run/install.log" >&2; fail "cmake --install"; }
}

install_into "$stage"
check_tree "$stage" "the staging install"
check_contents "$stage" "the staging install"

# The site's own settings survive another install, content and mode.
site=$stage$SITE_PATH
echo "DefaultPassword = the-site-s-own" >"$site"
chmod 600 "$site"
install_into "$stage"
[ "$(cat "$site")" = "DefaultPassword = the-site-s-own" ] || fail "a second install overwrote the site settings"
[ "$(stat -c %a "$site")" = 600 ] || fail "a second install changed the mode of the site settings"
grep -q "Kept (the site's own): $site" "$run/install.log" || fail "the install does not say it kept $site"
echo "staging install: $(list_tree "$stage" | wc -l) files as expected, cupstestppd -R passes"
