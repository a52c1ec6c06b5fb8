#!/usr/bin/env bash
# Installs the Debian packages the game, its media tool and its tests need.
# The one list of packages; `make run` and `make test` both call this.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libx11-dev libpng-dev libjpeg-dev
  libmpg123-dev nlohmann-json3-dev libpugixml-dev
  libgtest-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri
  python3 python3-numpy python3-gi python3-gi-cairo python3-cairo gir1.2-rsvg-2.0 librsvg2-bin imagemagick
  lame fluidsynth fluid-soundfont-gm sox
  fonts-gnutypewriter fonts-3270 fonts-dotgothic16
  fonts-dejavu-core fonts-urw-base35
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
