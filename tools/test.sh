#!/bin/sh
# Installs what is missing, builds and runs every test of ZUVO, headless.
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
# Some tests mount a file system of their own, set the immutable flag on a
# file or limit the file size: without root they fail, never skip.
if [ "$(id -u)" -ne 0 ]; then
  echo "Aviso: os testes precisam do administrador (root); rodados por outro usuário, os que montam um sistema de arquivos, protegem um arquivo contra gravação ou limitam o tamanho dos arquivos falham." >&2
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
