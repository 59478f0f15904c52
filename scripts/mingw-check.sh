#!/usr/bin/env bash
# Cross-builds the plain C++ core (demographics, the diagnosis group tables and their tests)
# for Windows with MinGW-w64, so that a call only POSIX systems have is caught before it
# reaches a practice's Windows machine. With --wine, also runs the tests under Wine.
#   scripts/mingw-check.sh [--wine]
set -euo pipefail
cd "$(dirname "$0")/.."
wine=no
[ "${1:-}" = "--wine" ] && wine=yes
extra=(mingw)
[ "$wine" = yes ] && extra+=(wine)
scripts/install-deps.sh "${extra[@]}"
cmake -S cmake/windows-core -B build-windows -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/mingw-w64.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-windows -j"$(nproc)" --target windows_core
echo "Windows build of the core: $(ls build-windows/tests/*/*.exe | wc -l) test programs in build-windows/"
if [ "$wine" = yes ]; then
    export WINEDEBUG=-all WINEPREFIX="$(pwd)/build-windows/wineprefix"
    (cd build-windows && ctest --output-on-failure)
fi
