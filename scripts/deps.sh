#!/usr/bin/env bash
# Installs the Debian packages that Ixoran needs, only when some are missing.
#   scripts/deps.sh run    what building and running the program needs
#   scripts/deps.sh test   that, and what the test suite and the benchmarks need (X servers, xdotool, xclip, xprop,
#                          a Wayland compositor, Xwayland and wl-clipboard for the runs in a nested Weston, Qt's
#                          platform interface for playing the window system in tests, clang-format for the
#                          formatting check, the validators of the desktop entry and the AppStream metainfo, dpkg-dev
#                          for the libraries the Debian package depends on, XTEST and XDamage for the frame
#                          benchmarks' probe, poppler-utils to render the PDF that a test writes)
set -euo pipefail

run_packages=(build-essential cmake ninja-build ccache pkgconf qt6-base-dev libx11-dev libxcb1-dev libxrandr-dev
  libgl-dev libhunspell-dev hunspell-en-us fonts-dejavu-core fonts-wqy-microhei qt6-wayland librsvg2-bin)
test_packages=(clang clang-format libclang-rt-14-dev python3 xvfb xauth xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils xdotool xclip imagemagick weston
  x11-utils desktop-file-utils appstream xwayland wl-clipboard qt6-base-private-dev dpkg-dev libxtst-dev
  libxdamage-dev poppler-utils)

packages=("${run_packages[@]}")
if [ "${1:-run}" = test ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
