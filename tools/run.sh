#!/bin/sh
# Installs, builds and starts ZUVO. The build folder is a ready program
# folder of four files: the program zuvo, its library libzuvocore.so, its
# database ZUVOM.MDB and its parameter file ZUVO.INI. Only what the program
# needs is built; the tests are built by tools/test.sh. The install step
# installs only the packages missing, so on a machine already set up an
# ordinary user runs this without root.
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target zuvo shipped_database
exec ./build/zuvo
