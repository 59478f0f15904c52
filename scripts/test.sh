#!/usr/bin/env bash
# Builds everything and runs every test. The database tests start their own private
# PostgreSQL cluster (test-cluster in the build folder) and stop it afterwards. Where the Windows
# libraries are built (scripts/windows-sdk.sh), the Windows program's tests under Wine follow.
#
#   scripts/test.sh [CTEST ARGS]                    build/: warnings are errors, a skipped test fails
#   scripts/test.sh --sanitize [CTEST ARGS]         build-asan/: AddressSanitizer (leaks included) and
#                                                   UndefinedBehaviorSanitizer over every test
#   scripts/test.sh --sanitize=thread [CTEST ARGS]  build-tsan/: ThreadSanitizer over every test,
#                                                   always built with GCC (see below)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

sanitize=""
compiler=()
case "${1:-}" in
--sanitize | --sanitize=address) sanitize=address; shift ;;
--sanitize=thread) sanitize=thread; shift ;;
--sanitize=*) echo "usage: $0 [--sanitize[=address|thread]] [ctest arguments]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
build=build
case "$sanitize" in
address)
    build=build-asan
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1:suppressions=$top/scripts/sanitize/asan.supp"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$top/scripts/sanitize/lsan.supp:print_suppressions=0"
    ;;
thread)
    build=build-tsan
    # GCC's runtime, whatever CXX says: Clang 16's stops on its own internal check when Qt starts
    # a program (pdftotext, Python, the word processor), because Qt does it with a clone that
    # shares the parent's memory. GCC's runtime names the functions in its reports by itself.
    if [ "${CXX:-g++}" != g++ ]; then
        echo "ThreadSanitizer run: building with g++, not $CXX (Clang 16's runtime cannot start programs from Qt)" >&2
    fi
    gxx=$(command -v g++)
    # A folder configured for another compiler starts afresh: CMake would drop the options below
    # when it notices the change.
    if [ -f "$build/CMakeCache.txt" ] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$gxx" "$build/CMakeCache.txt"; then
        rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
    fi
    compiler=(-DCMAKE_CXX_COMPILER="$gxx")
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$top/scripts/sanitize/tsan.supp"
    # The splash window's counted delays run several times slower under the sanitizer: the
    # end-to-end test waits longer for the main window (the test's own limit is 10 minutes).
    export E2E_TIMEOUT=300
    ;;
esac

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIZV_WERROR=ON -DIZV_FAIL_ON_SKIP=ON \
    -DIZV_SANITIZE="$sanitize" "${compiler[@]}"
cmake --build "$build" -j"$(nproc)"
(cd "$build" && ctest --output-on-failure -j1 "$@")

# The Windows program under Wine, where its libraries are already built on this machine (their
# first build takes about an hour, too long for every run on a fresh machine).
if [ -z "$sanitize" ] && [ $# -eq 0 ]; then
    if scripts/windows-sdk.sh --prefixes >/dev/null 2>&1; then
        scripts/windows.sh --test
    else
        echo "Windows tests skipped: the Windows libraries are not built here; scripts/windows.sh --test builds them once (about an hour) and runs the tests under Wine."
    fi
fi
