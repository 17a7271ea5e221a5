#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when something is missing.
set -euo pipefail
pkgs=(g++ cmake ninja-build make pkg-config libpng-dev libcurl4-openssl-dev libpugixml-dev
      libcpp-httplib-dev libpixman-1-dev libfreetype-dev libfontconfig-dev
      fonts-dejavu-core libgtest-dev libbenchmark-dev openjdk-17-jdk-headless python3)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
