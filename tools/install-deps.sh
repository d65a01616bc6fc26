#!/bin/sh
# Installs what building, running and testing ZUVO needs on Debian, and what
# the program itself runs (xdg-open shows the help file).
set -e
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq \
  cmake ninja-build g++ pkgconf qt6-base-dev libxcb1-dev libsqlcipher-dev \
  qt6-translations-l10n fonts-dejavu-core fonts-liberation fonts-noto-mono fonts-urw-base35 xvfb xauth openbox x11-utils xdotool x11-xkb-utils poppler-utils \
  libbenchmark-dev e2fsprogs mount xdg-utils >/dev/null
