#!/usr/bin/env bash
# The program for the practices' Windows computers, cross-built on Debian 12 with MinGW-w64.
#
#   scripts/windows.sh           the Windows libraries (scripts/windows-sdk.sh, cached), then the
#                                two programs with the project's CMake and the toolchain file:
#                                  build-windows/izvestai/   the program folder as installed:
#                                                            izvestai.exe (desktop), izvestai-cli.exe
#                                                            (batch), the DLLs and plugins, the guide
#                                  build-windows/izvestai-VERSION-setup.exe   the installer (NSIS)
#   scripts/windows.sh --test    the same, then the tests under Wine (tests/windows/wine-test.sh):
#                                the installer, the batch program against the Debian build, the
#                                window, a PDF; the core's unit tests as well
#   scripts/windows.sh --core    only the plain C++ core and its unit tests, built for Windows and
#                                run under Wine: needs no SDK, so it is quick (a call only POSIX
#                                systems have fails here before it reaches a practice)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
out=$top/build-windows
toolchain=$top/cmake/mingw-w64.toolchain.cmake

mode=build
case "${1:-}" in
"") ;;
--test) mode=test ;;
--core) mode=core ;;
*) echo "usage: $0 [--test | --core]" >&2; exit 2 ;;
esac

die() {
    echo "windows: $*" >&2
    exit 1
}

scripts/install-deps.sh windows

# The core's unit tests, under Wine in a prefix of their own.
core_tests() {
    cmake -S cmake/windows-core -B "$out/core" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$out/core" -j"$(nproc)" --target windows_core
    (cd "$out/core" && WINEDEBUG=-all WINEPREFIX="$out/core/wineprefix" ctest --output-on-failure)
}
if [ "$mode" = core ]; then
    core_tests
    exit 0
fi

# 1. The libraries.
scripts/windows-sdk.sh
mapfile -t prefixes < <(scripts/windows-sdk.sh --prefixes) || die "the Windows libraries are not complete"
prefix_list=$(IFS=';'; echo "${prefixes[*]}")
qt=$(printf '%s\n' "${prefixes[@]}" | grep '/qtbase-')

# 2. The programs. pkg-config (libxlsxwriter) must see the Windows libraries only.
pc_dirs=()
for p in "${prefixes[@]}"; do [ -d "$p/lib/pkgconfig" ] && pc_dirs+=("$p/lib/pkgconfig"); done
export PKG_CONFIG_LIBDIR
PKG_CONFIG_LIBDIR=$(IFS=':'; echo "${pc_dirs[*]}")
unset PKG_CONFIG_PATH
version=$(sed -n 's/^project(izvestai VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# Optimised as the build of record on Debian (-O2): GCC 12 at -O3 warns falsely inside std::string.
cmake -S . -B "$out/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DIZV_MINGW_SHARED_RUNTIME=ON -DIZV_WINDOWS_SDK_PREFIXES="$prefix_list" -DCMAKE_PREFIX_PATH="$prefix_list" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQt6LinguistTools_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6LinguistTools -DIZV_WERROR=ON >/dev/null
cmake --build "$out/build" -j"$(nproc)" --target izvestai izvestai-cli

# 3. The program folder: the programs, what they load, the guide.
stage=$out/izvestai
rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/docs"
for program in izvestai izvestai-cli; do
    x86_64-w64-mingw32-strip -o "$stage/$program.exe" "$out/build/$program.exe"
done
# Windows' own platform, for the windows and for the batch program's exports alike.
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/"*.dll "$stage/styles/"
# Every DLL a program or a plugin names that Windows does not have itself (a system DLL has its
# import library in MinGW-w64's lib folder), from the SDK's prefixes and the compiler's runtime,
# until nothing is missing.
search=("${prefixes[@]/%//bin}" "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
    /usr/x86_64-w64-mingw32/lib)
while :; do
    added=no
    while read -r dll; do
        # Windows reads DLL names in any letter case ("LIBPQ.dll" is libpq.dll).
        [ -n "$(find "$stage" -maxdepth 1 -iname "$dll")" ] && continue
        lower=$(echo "${dll%.*}" | tr 'A-Z' 'a-z')
        [ -e "/usr/x86_64-w64-mingw32/lib/lib$lower.a" ] && continue
        # The API sets of Windows 8 and later, which Qt asks for by name.
        case "$lower" in api-ms-win-* | ext-ms-win-*) continue ;; esac
        found=""
        for d in "${search[@]}"; do
            [ -d "$d" ] && found=$(find "$d" -maxdepth 1 -iname "$dll" | head -1)
            if [ -n "$found" ]; then break; fi
        done
        [ -n "$found" ] || die "$dll, which the program loads, is in none of the libraries"
        cp "$found" "$stage/"
        added=yes
    done < <(find "$stage" -name '*.exe' -o -name '*.dll' | xargs -n1 x86_64-w64-mingw32-objdump -p |
        sed -n 's/^\tDLL Name: //p' | sort -u)
    [ "$added" = yes ] || break
done
packaging/windows/make-guide.py docs "$stage/docs"
cp packaging/rovelplus.ini.example "$stage/"
cp "$out/build/izvestai.ico" "$stage/"

# 4. The installer.
setup=$out/izvestai-$version-setup.exe
makensis -V2 -WX -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup" packaging/windows/izvestai.nsi
echo "windows: $setup ($(du -h "$setup" | cut -f1)); the program folder: $stage"

if [ "$mode" = test ]; then
    core_tests
    tests/windows/wine-test.sh "$setup"
fi
