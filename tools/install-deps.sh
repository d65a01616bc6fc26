#!/bin/sh
# Installs what building, running and testing ZUVO needs on Debian, and what
# the program itself runs (xdg-open shows the help file). On a machine where
# every package is already installed it installs nothing and asks for no
# administrator: an ordinary user builds and starts the program there. The
# tests need root wherever they run (some mount a file system of their own).
set -e
PACKAGES="cmake ninja-build g++ pkgconf qt6-base-dev libxcb1-dev libsqlcipher-dev
  qt6-translations-l10n fonts-dejavu-core fonts-liberation fonts-noto-mono fonts-urw-base35
  xvfb xauth openbox x11-utils xdotool x11-xkb-utils poppler-utils
  libbenchmark-dev e2fsprogs mount util-linux xdg-utils"

# The packages not installed yet (a package removed with its configuration
# kept is not installed).
MISSING=""
for package in $PACKAGES; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  if [ "$status" != "installed" ]; then
    MISSING="$MISSING $package"
  fi
done
if [ -z "$MISSING" ]; then
  exit 0
fi

# Installing packages takes root: as another user, sudo is asked for it.
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Faltam pacotes:$MISSING. A instalação deles precisa do administrador (root), e o sudo não está instalado: rode o comando como root (su -)." >&2
    exit 1
  fi
  SUDO=sudo
fi
$SUDO apt-get update -qq
# sudo clears the environment: env sets the front end for apt-get itself.
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $MISSING >/dev/null
