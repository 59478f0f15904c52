#!/usr/bin/env bash
# Cross-builds the libraries the Windows program needs from Debian's own source packages, with
# Debian's MinGW-w64, each into a prefix of its own under the user's cache folder:
#
#   ~/.cache/izvestai/windows-sdk/<library>-<Debian source version>-r<recipe>/
#
# A prefix is built in a temporary folder and renamed into place only when its install has
# finished, so a killed or failed build is never taken for a finished one; a finished prefix is
# reused as it is. The key holds the source version and the recipe's revision, so a newer
# Debian source or a changed recipe builds afresh beside the old prefix.
#
#   scripts/windows-sdk.sh [LIBRARY...]   build what is missing (all, or the libraries named:
#                                         zlib openssl libpq sqlite xlsxwriter qtbase)
#   scripts/windows-sdk.sh --prefixes     print the finished prefixes, one a line, in the order
#                                         CMAKE_PREFIX_PATH takes them; exit 1 if one is missing
#
# Environment: IZV_WINDOWS_SDK (the cache folder), IZV_WINDOWS_SDK_JOBS (parallel jobs).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
sdk=${IZV_WINDOWS_SDK:-${XDG_CACHE_HOME:-$HOME/.cache}/izvestai/windows-sdk}
jobs=${IZV_WINDOWS_SDK_JOBS:-$(nproc)}
triplet=x86_64-w64-mingw32
toolchain=$top/cmake/mingw-w64.toolchain.cmake
all=(zlib openssl libpq sqlite xlsxwriter qtbase)

# Debian's source package and the recipe's revision of each library. Raise a revision when the
# way a library is built changes, so that no prefix built the old way is reused.
declare -A package=([zlib]=zlib [openssl]=openssl [libpq]=postgresql-15 [sqlite]=sqlite3
    [xlsxwriter]=libxlsxwriter [qtbase]=qt6-base)
declare -A recipe=([zlib]=1 [openssl]=1 [libpq]=1 [sqlite]=1 [xlsxwriter]=1 [qtbase]=1)

die() {
    echo "windows-sdk: $*" >&2
    exit 1
}

sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"

# The versions of a source package the apt sources list, newest first, epochs included. Not every
# listed version can be downloaded (the security archive serves no sources here), so each is
# tried in turn.
source_versions() {
    apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -u | sort -rV
}

# A version as it appears in file and folder names: without the epoch.
bare() {
    echo "${1#*:}"
}

prefix_of() {
    local lib=$1 version
    version=$(cat "$sdk/.version-${package[$lib]}" 2>/dev/null) || return 1
    echo "$sdk/$lib-$version-r${recipe[$lib]}"
}

if [ "${1:-}" = "--prefixes" ]; then
    for lib in "${all[@]}"; do
        p=$(prefix_of "$lib") && [ -d "$p" ] || exit 1
        echo "$p"
    done
    exit 0
fi

libs=("$@")
[ ${#libs[@]} -gt 0 ] || libs=("${all[@]}")
for lib in "${libs[@]}"; do
    [ -n "${package[$lib]:-}" ] || die "unknown library $lib (${all[*]})"
done

# Tools: the cross-compiler, the host Qt tools of the same version as the Qt source, and what
# unpacks Debian's sources. Each is named by its Debian package when it cannot be installed.
tools=(g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 ninja-build cmake make perl
    dpkg-dev qt6-base-dev qt6-base-dev-tools tcl)
missing=()
for p in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq || die "apt-get update failed"
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
        die "could not install ${missing[*]}"
fi

# Source packages need deb-src lines; the machines' lists have binary packages only.
ensure_deb_src() {
    if [ -n "$(source_versions zlib)" ]; then
        return
    fi
    local f=/etc/apt/sources.list.d/debian.sources
    if [ -f "$f" ] && grep -q '^Types: deb$' "$f"; then
        $sudo sed -i 's/^Types: deb$/Types: deb deb-src/' "$f"
    else
        grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sed 's/^deb /deb-src /' |
            $sudo tee /etc/apt/sources.list.d/izvestai-deb-src.list >/dev/null
    fi
    $sudo apt-get update -qq || die "apt-get update failed after adding the source lines"
}
ensure_deb_src

mkdir -p "$sdk/sources"

# Unpacks Debian's source of a library (patches applied) into $sdk/sources/<package>_<version>
# and prints that folder; fails when that version cannot be downloaded.
fetch_source() {
    local pkg=$1 version=$2 dir tmp
    dir=$sdk/sources/${pkg}_$(bare "$version")
    if [ ! -d "$dir" ]; then
        tmp=$(mktemp -d "$sdk/sources/.fetch-XXXXXX")
        (cd "$tmp" && apt-get source -qq "$pkg=$version" >/dev/null 2>"$tmp.log") ||
            { rm -rf "$tmp" "$tmp.log"; return 1; }
        rm -f "$tmp.log"
        local unpacked
        unpacked=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
        [ -n "$unpacked" ] || die "the source package $pkg $version did not unpack"
        mv "$unpacked" "$dir"
        rm -rf "$tmp"
    fi
    echo "$dir"
}

# A static libz.a: only libxlsxwriter needs zlib (Qt has its own copy), and Debian's source has
# no Windows resource or makefile for a DLL.
build_zlib() {
    local src=$1 out=$2
    local b=$out.build f
    mkdir -p "$b" "$out/lib" "$out/include"
    cp "$src/zconf.h.in" "$b/zconf.h"
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
        trees uncompr zutil; do
        $triplet-gcc-posix -O2 -I"$b" -c "$src/$f.c" -o "$b/$f.o"
    done
    $triplet-ar rcs "$out/lib/libz.a" "$b"/*.o
    cp "$src/zlib.h" "$b/zconf.h" "$out/include/"
    rm -rf "$b"
}

build_openssl() {
    local src=$1 out=$2
    local b=$out.build
    cp -a "$src" "$b"
    (cd "$b" && ./Configure mingw64 shared no-tests --cross-compile-prefix=$triplet- \
        --prefix="$out" --libdir=lib --openssldir=ssl >/dev/null &&
        make -j"$jobs" build_sw >/dev/null && make install_sw >/dev/null)
    rm -rf "$b"
}

build_libpq() {
    local src=$1 out=$2 ssl=$3
    local b=$out.build
    cp -a "$src" "$b"
    # Only the client library and what it needs: the server, its tools and ICU are not built.
    (cd "$b" && ./configure --host=$triplet --prefix="$out" --with-ssl=openssl --without-icu --without-readline \
        --without-zlib --without-gssapi --without-ldap --without-perl --without-python --without-tcl \
        --with-includes="$ssl/include" --with-libraries="$ssl/lib" >/dev/null &&
        make -C src/include -j"$jobs" >/dev/null && make -C src/common -j"$jobs" >/dev/null &&
        make -C src/port -j"$jobs" >/dev/null && make -C src/interfaces/libpq -j"$jobs" >/dev/null &&
        make -C src/include install >/dev/null && make -C src/interfaces/libpq install >/dev/null &&
        make -C src/bin/pg_config install >/dev/null 2>&1 || true)
    [ -f "$out/lib/libpq.dll.a" ] || [ -f "$out/bin/libpq.dll" ] || die "libpq did not build (see $b)"
    rm -rf "$b"
}

build_sqlite() {
    local src=$1 out=$2
    local b=$out.build
    mkdir -p "$b" "$out/bin" "$out/lib" "$out/include"
    # Debian's source is SQLite's full tree. Its single-file amalgamation is the same on every
    # system, so it is generated with this machine's own tools (lemon, tclsh), then compiled
    # for Windows.
    (cd "$b" && "$src/configure" --disable-tcl --disable-readline >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
    $triplet-gcc-posix -O2 -shared -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_FTS5 -DSQLITE_API='__declspec(dllexport)' \
        -I"$b" "$b/sqlite3.c" -o "$out/bin/libsqlite3-0.dll" -Wl,--out-implib,"$out/lib/libsqlite3.dll.a"
    cp "$b/sqlite3.h" "$src/src/sqlite3ext.h" "$out/include/" 2>/dev/null || cp "$b/sqlite3.h" "$out/include/"
    rm -rf "$b"
}

build_xlsxwriter() {
    local src=$1 out=$2 zlib=$3
    local b=$out.build
    cmake -S "$src" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DIZV_MINGW_SHARED_RUNTIME=ON \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out" -DBUILD_SHARED_LIBS=ON \
        -DZLIB_ROOT="$zlib" -DCMAKE_PREFIX_PATH="$zlib" -DIZV_WINDOWS_SDK_PREFIXES="$zlib" >/dev/null
    cmake --build "$b" -j"$jobs"
    cmake --install "$b" >/dev/null
    # zlib is inside the DLL: a program that links it needs no zlib of its own.
    sed -i 's/ -lz$//' "$out/lib/pkgconfig/xlsxwriter.pc"
    rm -rf "$b"
}

build_qtbase() {
    local src=$1 out=$2
    local b=$out.build
    # Debian's +dfsg source has no wintab headers, so tablet events are off; with OpenGL off,
    # dynamic OpenGL must be off too. Only what the program uses: Core, Gui, Widgets,
    # PrintSupport, the Windows platform and style plugins, with Qt's own copies of zlib, libpng,
    # freetype, harfbuzz and pcre2.
    cmake -S "$src" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DIZV_MINGW_SHARED_RUNTIME=ON \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_SHARED_LIBS=ON \
        -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF \
        -DFEATURE_network=OFF -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF -DFEATURE_icu=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF -DINPUT_openssl=no >"$out.configure.log" 2>&1 ||
        { tail -40 "$out.configure.log" >&2; die "Qt's configure failed (log: $out.configure.log)"; }
    # About 1,130 steps, each with pages of the compiler's notes on Qt's own headers: the log
    # keeps them, the terminal a line a minute.
    cmake --build "$b" -j"$jobs" >"$out.build.log" 2>&1 &
    local build=$!
    while kill -0 "$build" 2>/dev/null; do
        sleep 60
        echo "windows-sdk: qtbase $(grep -o '^\[[0-9]*/[0-9]*\]' "$out.build.log" | tail -1)"
    done
    wait "$build" || { grep -B2 -A8 'error' "$out.build.log" | head -40 >&2; die "Qt did not build (log: $out.build.log)"; }
    cmake --install "$b" >/dev/null
    rm -rf "$b" "$out.configure.log" "$out.build.log"
}

# Builds one library into its prefix unless it is there already: the newest version whose prefix
# is finished, or else the newest whose source downloads.
build() {
    local lib=$1 pkg=${package[$1]} version="" v src="" prefix tmp
    local versions
    versions=$(source_versions "$pkg")
    [ -n "$versions" ] || die "no source package $pkg in the apt sources"
    for v in $versions; do
        if [ -d "$sdk/$lib-$(bare "$v")-r${recipe[$lib]}" ]; then
            bare "$v" >"$sdk/.version-$pkg"
            return
        fi
    done
    for v in $versions; do
        if src=$(fetch_source "$pkg" "$v"); then
            version=$(bare "$v")
            break
        fi
    done
    [ -n "$version" ] || die "could not download the source package $pkg (tried: $(echo $versions))"
    prefix=$sdk/$lib-$version-r${recipe[$lib]}
    tmp=$sdk/.building-$lib-$version
    rm -rf "$tmp" "$tmp.build"
    local started=$SECONDS
    echo "windows-sdk: building $lib ($pkg $version)"
    case "$lib" in
    zlib) build_zlib "$src" "$tmp" ;;
    openssl) build_openssl "$src" "$tmp" ;;
    libpq) build_libpq "$src" "$tmp" "$(prefix_of openssl)" ;;
    sqlite) build_sqlite "$src" "$tmp" ;;
    xlsxwriter) build_xlsxwriter "$src" "$tmp" "$(prefix_of zlib)" ;;
    qtbase) build_qtbase "$src" "$tmp" ;;
    esac
    mv "$tmp" "$prefix"
    # Package descriptions that name the folder the library was built in name its final place.
    grep -rlF "$tmp" "$prefix" --include='*.pc' --include='*.cmake' --include='*.prl' --include='*.pri' |
        while read -r f; do sed -i "s|$tmp|$prefix|g" "$f"; done
    echo "$version" >"$sdk/.version-$pkg"
    echo "windows-sdk: $lib built in $((SECONDS - started)) s: $prefix ($(du -sh "$prefix" | cut -f1))"
}

# Dependencies first: libpq needs OpenSSL, libxlsxwriter needs zlib.
for lib in "${all[@]}"; do
    want=no
    for l in "${libs[@]}"; do [ "$l" = "$lib" ] && want=yes; done
    case "$lib" in
    openssl) for l in "${libs[@]}"; do [ "$l" = libpq ] && want=yes; done ;;
    zlib) for l in "${libs[@]}"; do [ "$l" = xlsxwriter ] && want=yes; done ;;
    esac
    [ "$want" = yes ] && build "$lib"
done
exit 0
