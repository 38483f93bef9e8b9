#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# running apt-get only when something is missing.
set -euo pipefail
# clang and its runtime (libFuzzer) build the fuzz targets.
packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libutfcpp-dev libavahi-compat-libdnssd-dev avahi-daemon avahi-utils dbus iproute2
          clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # avahi-daemon must not start on the real network when installed.
  if [ ! -e /usr/sbin/policy-rc.d ]; then
    printf '#!/bin/sh\nexit 101\n' > /usr/sbin/policy-rc.d
    chmod +x /usr/sbin/policy-rc.d
    trap 'rm -f /usr/sbin/policy-rc.d' EXIT
  fi
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
