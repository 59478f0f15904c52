#!/usr/bin/env bash
# Builds the program in Release and its Debian package: build-package/izvestai_VERSION_ARCH.deb.
# Install it with `apt install ./build-package/izvestai_*.deb`, which also fetches what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build build-package -j"$(nproc)" --target izvestai
cd build-package
cpack -G DEB
ls -1 "$(pwd)"/izvestai_*.deb
