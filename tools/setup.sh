#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Safe to run again: it skips what is present and runs apt-get update at most once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache lld pkg-config python3
  qt6-base-dev qt6-multimedia-dev
  qt6-translations-l10n fonts-wqy-microhei fontconfig
  libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  locales xvfb xauth openbox x11-utils
  # setfacl, getfacl, setfattr, getfattr: the file tests give files access lists as a user does
  acl attr
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The number tests also run under a comma-decimal locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "Generating the de_DE.UTF-8 locale"
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
  else
    $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
fi
