#!/usr/bin/env bash
# Installs every Debian package the project needs to build and test.
# Safe to run again: apt-get only installs what is missing.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config python3 locales ccache
  clang libclang-rt-14-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # libraries of the settings core and the deliverables
  zlib1g-dev libmbedtls-dev libplist-dev libplist-utils
  libcups2-dev cups cups-daemon cups-client cups-core-drivers cups-ppdc
  libwxgtk3.2-dev libgtk-3-dev libsnmp-dev snmpd snmp
  # GUI tests and pictures
  xvfb xauth x11-utils imagemagick librsvg2-bin xdotool
  # a network namespace of a test's own (the silent printer on 127.0.0.1)
  iproute2
  # free faces that stand in for the tab fonts, Japanese, Chinese and Korean among them
  fonts-noto-cjk fonts-urw-base35 fonts-dejavu-core
  libsecret-1-dev gnome-keyring dbus-x11 dbus-daemon dbus-bin
  # the Debian package (dependency scan, file types)
  dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Locales the tests use: a U.S. and a metric locale, whose measurement
# systems the locale defaults read, and a Japanese desktop's, whose GTK
# speaks another language than the dialog. localedef rebuilds a locale every
# time it runs, so only missing ones are built.
for name in en_US de_DE ja_JP; do
  if ! locale -a 2>/dev/null | grep -qx "$name.utf8"; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo localedef -i "$name" -f UTF-8 "$name.UTF-8"
  fi
done
