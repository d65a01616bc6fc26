#!/bin/sh
# Installs what building, running and testing ZUVO needs on Debian, and what
# the program itself runs (xdg-open shows the help file).
set -e
# Installing packages takes root: as another user, sudo is asked for it.
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "A instalação dos pacotes precisa do administrador (root), e o sudo não está instalado: rode o comando como root (su -)." >&2
    exit 1
  fi
  SUDO=sudo
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq \
  cmake ninja-build g++ pkgconf qt6-base-dev libxcb1-dev libsqlcipher-dev \
  qt6-translations-l10n fonts-dejavu-core fonts-liberation fonts-noto-mono fonts-urw-base35 xvfb xauth openbox x11-utils xdotool x11-xkb-utils poppler-utils \
  libbenchmark-dev e2fsprogs mount xdg-utils >/dev/null
