#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. As root it installs them;
# otherwise it prints the exact apt-get line and stops, so nothing is done behind the user's back.
set -euo pipefail

packages=(
  cmake make g++ lld pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev
  nlohmann-json3-dev libsqlite3-dev fonts-nanum
  googletest libgtest-dev libbenchmark-dev
  xvfb
  libcpp-httplib-dev libssl-dev libhiredis-dev redis-server libboost-dev
  nginx openssl
)
# make fuzz also needs clang with its libFuzzer runtime.
[ "${1:-}" = fuzz ] && packages+=(clang-14 libclang-rt-14-dev)
# make web: emscripten, and what unpacks Debian's sources (dpkg-source) and makes SQLite's
# amalgamation (tclsh), and what cuts the faces down (pyftsubset); make web-check adds the browser.
[ "${1:-}" = web ] && packages+=(emscripten dpkg-dev tcl8.6 python3 fonttools)
[ "${1:-}" = web-check ] && packages+=(chromium nodejs)  # npm comes with nodejs (nodesource) or as Debian npm

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Ice Rub needs these Debian packages: ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get update && sudo $line" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$line
