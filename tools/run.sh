#!/bin/sh
# Installs, builds and starts ZUVO. The build folder is a ready program
# folder: the program, its database ZUVOM.MDB and its parameter file ZUVO.INI.
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/zuvo
