#!/usr/bin/env bash
# Checks the Debian packages the build needs; installs them when run as root, otherwise prints
# the apt-get line. Usage: scripts/deps.sh [extra package...]
set -euo pipefail
# The window build (SDL2, OpenGL with Mesa's software driver, stb) comes along, so the game
# opens a window and the window tests run on SDL's offscreen driver; Xvfb gives the clipboard
# test an X display of its own.
packages=(build-essential cmake ninja-build pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libstb-dev libgl-dev libopengl-dev libgl1-mesa-dri clang libclang-rt-14-dev libopenal-dev
  python3-matplotlib python3-brotli libtweeny-dev clang-format vorbis-tools xvfb "$@")
# A package also counts as there when an installed one provides it: NodeSource's nodejs provides
# npm and conflicts with Debian's, so asking apt for npm would replace that node.
provided=$(dpkg-query -W -f='${Status}\t${Provides}\n' 2>/dev/null |
  awk -F'\t' '$1 == "install ok installed" { n = split($2, p, ","); for (i = 1; i <= n; i++) { sub(/\(.*/, "", p[i]); gsub(/ /, "", p[i]); if (p[i] != "") print p[i] } }')
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    grep -qxF -- "$p" <<<"$provided" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
