#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the app need.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config python3
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-networkauth-dev
  libzip-dev zlib1g-dev libssl-dev qtkeychain-qt6-dev libhpdf-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth qpdf poppler-utils unzip zip
  fonts-dejavu-core dbus dbus-x11 gnome-keyring libsecret-tools
)
# Extra packages a folder needs are listed one per line in scripts/packages.d/*.txt.
for list in "$(dirname "$0")"/packages.d/*.txt; do
  [ -f "$list" ] || continue
  while read -r pkg; do
    [ -n "$pkg" ] && [ "${pkg#\#}" = "$pkg" ] && PACKAGES+=("$pkg")
  done < "$list"
done

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
