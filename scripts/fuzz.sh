#!/usr/bin/env bash
# Fuzzes the readers of the files a user can hand the program, the configuration file and the
# saved report, with libFuzzer (Clang), AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/fuzz.sh [SECONDS]     each target for SECONDS (default 60), one after the other
# Each starts from its committed corpus (fuzz/corpus/TARGET); new inputs go to
# build-fuzz/corpus/TARGET, a crash to build-fuzz/findings/TARGET. Copy a fixed finding into
# fuzz/corpus/TARGET: the fuzzreplay_TARGET test runs it from then on with every build.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
seconds=${1:-60}
scripts/install-deps.sh clang
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-16 -DIZV_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_inifile fuzz_preparedfile
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$top/scripts/sanitize/lsan.supp:print_suppressions=0"
status=0
for target in inifile preparedfile; do
    mkdir -p "build-fuzz/corpus/$target" "build-fuzz/findings/$target"
    echo "== $target: $seconds s"
    (cd "build-fuzz/findings/$target" &&
        "$top/build-fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
            -rss_limit_mb=2048 -print_final_stats=1 "$top/build-fuzz/corpus/$target" "$top/fuzz/corpus/$target" \
            2>"$top/build-fuzz/$target.log") || status=1
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|^(==[0-9]+==ERROR|SUMMARY)" "build-fuzz/$target.log" || true
    ls "build-fuzz/findings/$target"
done
exit $status
