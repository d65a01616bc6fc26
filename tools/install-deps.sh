#!/bin/sh
# Installs what building, running and testing ZUVO needs on Debian.
set -e
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq \
  cmake ninja-build g++ pkgconf qt6-base-dev libsqlcipher-dev \
  fonts-dejavu-core fonts-liberation xvfb xauth libbenchmark-dev >/dev/null
