#!/bin/sh
# usage: with-test-keyring.sh COMMAND [ARGS...]
# Runs COMMAND against a gnome-keyring-daemon of its own on a private D-Bus
# session bus, with a throw-away home and XDG folders: the user's own keyring
# is never touched. The login collection is created and unlocked with a test
# password. No display and no D-Bus activation, so nothing can ever wait on
# an unlock prompt.
# Exit: COMMAND's status, or 70 when the keyring could not be started.
set -eu
base=${TMPDIR:-/tmp}
dir=$(mktemp -d "$base/lumora-keyring.XXXXXX")
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/home" "$dir/data" "$dir/config" "$dir/cache" "$dir/runtime"
chmod 700 "$dir" "$dir/runtime"

# The bus, the daemon and COMMAND inherit this environment.
export HOME="$dir/home" XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" \
       XDG_CACHE_HOME="$dir/cache" XDG_RUNTIME_DIR="$dir/runtime" LUMORA_KEYRING_DIR="$dir"
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY GNOME_KEYRING_CONTROL SSH_AUTH_SOCK

# No service folders: nothing is ever started by D-Bus activation.
cat > "$dir/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:dir=$dir/runtime</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF

set +e
dbus-run-session --config-file="$dir/session.conf" -- sh -c '
    set -u
    fail() { echo "with-test-keyring: $*" >&2; kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; exit 70; }
    printf %s testpass | gnome-keyring-daemon --foreground --unlock --components=secrets \
        >"$LUMORA_KEYRING_DIR/daemon.env" 2>"$LUMORA_KEYRING_DIR/daemon.log" &
    pid=$!
    i=0
    until dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true; do
        kill -0 "$pid" 2>/dev/null || fail "the keyring daemon ended: $(cat "$LUMORA_KEYRING_DIR/daemon.log")"
        i=$((i + 1)); [ "$i" -le 500 ] || fail "the keyring daemon did not start"
        sleep 0.01
    done
    i=0
    until dbus-send --session --print-reply=literal --dest=org.freedesktop.secrets \
            /org/freedesktop/secrets/aliases/default org.freedesktop.DBus.Properties.Get \
            string:org.freedesktop.Secret.Collection string:Locked 2>/dev/null | grep -q "boolean false"; do
        i=$((i + 1)); [ "$i" -le 200 ] || fail "the login collection stays locked"
        sleep 0.01
    done
    "$@"; rc=$?
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    exit "$rc"
' with-test-keyring "$@"
exit $?
