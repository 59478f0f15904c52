#!/usr/bin/env bash
# Installs what building, testing and running need, from Debian 12's packages. Safe to run
# again: apt-get skips what is already there, and nothing is fetched when all is present.
#   install-deps.sh [clang] [mingw] [wine] [windows]   also the tools of the checks that are not
#                                            part of every test run: Clang with libFuzzer, MinGW-w64,
#                                            Wine, and all that the Windows program and its
#                                            installer are built and tested with
set -euo pipefail

packages=(
    build-essential cmake pkg-config            # compiler and build
    libpq-dev postgresql                        # client library; server for the private cluster
    libsqlite3-dev                              # the register of forms made: an SQLite file of our own
    libxlsxwriter-dev unzip                     # forms and lists as .xlsx workbooks; tests read them back
    qt6-base-dev qt6-base-dev-tools libgl-dev   # windows, painting, printing, PDF
    qt6-tools-dev qt6-l10n-tools                # lrelease and lupdate for the Macedonian translation
    googletest libgtest-dev libbenchmark-dev    # tests and micro-benchmarks
    fonts-liberation2 fonts-liberation fonts-dejavu-core  # faces with Cyrillic for the forms
    poppler-utils                               # pdftotext/pdfinfo: tests read the PDFs back
    python3                                     # tests read the CSV back with its csv module
    libreoffice-writer-nogui                    # tests open the RTF in a real word processor
    xvfb xauth                                  # the desktop program on a machine without a display
    python3-pyatspi xdotool dbus at-spi2-core   # the end-to-end test: accessibility bus, real keys
    file                                        # the Debian package: finding the programs to link-check
    libxml2-utils                               # xmllint: tests validate the ADX documents against a schema
    cups-daemon cups-client                     # the printing test's own CUPS scheduler and its queue (lpadmin, lpstat)
    cups-filters-core-drivers                   # pdftopdf: that queue lays each job out on its paper as a printer's does
)
for extra in "$@"; do
    case "$extra" in
    clang) packages+=(clang-16 libclang-rt-16-dev) ;;       # Clang builds, sanitizers and libFuzzer
    mingw) packages+=(g++-mingw-w64-x86-64-posix) ;;        # the core cross-built for Windows
    wine) packages+=(wine wine64) ;;                        # running that build's tests
    windows)                                                # scripts/windows.sh
        packages+=(g++-mingw-w64-x86-64-posix mingw-w64-tools ninja-build  # the cross-compiler
            dpkg-dev                                        # apt-get source unpacks Debian's sources
            nsis                                            # the installer
            python3-markdown                                # the guide as a web page
            librsvg2-bin icoutils                           # the icon, from the SVG
            wine wine64 x11-apps netpbm)                    # the tests: Wine, a picture of its window
        ;;
    *) echo "unknown group $extra (clang, mingw, wine, windows)" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
