#!/usr/bin/env bash
# The performance benchmark: each report against the database's own floor for the same rows,
# peak memory, the counting core per visit and the PDF rendering. Prints a markdown report and
# keeps it in $BENCH_BUILD/bench-results/results.md. Safe to run twice: the demo databases are
# made once and found again while the cluster runs; everything lives under the build folder.
#
# Settings (environment):
#   BENCH_SIZES     visit counts of the demo practices      (default "1000000 10000000")
#   BENCH_RUNS      timed runs per report and per floor     (default 5)
#   BENCH_INDEX     "no yes": without and with an index on PREGLEDI1.data (default both)
#   BENCH_FORMS     the forms                               (default all six)
#   BENCH_PERIODS   "quarter year"                          (default both)
#   BENCH_BUILD     the build folder                        (default build-bench)
#   BENCH_KEEP_CLUSTER=1  leave the cluster and its databases running for the next run
#
# A report is timed as a whole process (start, connection, counting, exit), exactly like its
# floors, psql running in a session with the program's own settings (read-only, no JIT, the same
# price of a row from a parallel worker). Three floors: the COPY floor, psql copying the very rows
# the report reads ("copy (select <the fields the run reads> from ... where ...) to stdout" into
# /dev/null: the server's cost of handing them over); the count floor, a "select count(*)" over the
# same join and WHERE clause (the server sends one row); and the period floor, the count of every
# visit of the period joined with its insured person (no condition on kind, doctor, settlement or
# birth day), the one read that all six forms need.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
case "$build" in /*) ;; *) build=$root/$build ;; esac
sizes=${BENCH_SIZES:-"1000000 10000000"}
runs=${BENCH_RUNS:-5}
indexes=${BENCH_INDEX:-"no yes"}
forms=${BENCH_FORMS:-"morbidity-general morbidity-school morbidity-children visits-general visits-school visits-children"}
periods=${BENCH_PERIODS:-"quarter year"}
last_day=2026-12-31
results=$build/bench-results
work=$results/work

load_start=$(cut -d' ' -f1-3 /proc/loadavg)
# shellcheck source=bench/lib.sh
. "$root/bench/lib.sh"
bench_tools

# --- build
log "building in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
grep -q '^benchmark_DIR:PATH=.*-NOTFOUND' "$build/CMakeCache.txt" &&
    { log "Google Benchmark not found (libbenchmark-dev)"; exit 1; }
cmake --build "$build" -j2 --target izvestai izvestai-demo bench_counting bench_render bench_floorsql >/dev/null

mkdir -p "$results" "$work"
start_cluster

# The command line of one report over a period, into the array args.
report_args() { # FORM PERIOD
    args=(report "$1" --from "$(period_from "$2")" --to "$last_day" --config "$work/bench.ini")
    case $1 in morbidity-*) args+=(--all-doctors --settlement gradselo) ;; esac
}

table="$results/table.md"
alltable="$results/all.md"
pdftable="$results/pdf.md"
: > "$table"; : > "$alltable"; : > "$pdftable"
for size in $sizes; do
    db=bench_$size
    ensure_database "$db" "$size" "$(persons_of "$size")"
    printf '[server]\nIP=127.0.0.1\nport=%s\ndatabase=%s\n' "$port" "$db" > "$work/bench.ini"
    for index in $indexes; do
        set_index "$db" "$index"
        for period in $periods; do
            from=$(period_from "$period")
            "$build/bench_floorsql" --port "$port" --dbname "$db" period "$from" "$last_day" > "$work/period.sql"
            floor_command "$work/period.sql"; period_floor=("${floor[@]}")
            period_rows=$(count_of)
            : > "$work/pf"
            singles=0
            : > "$work/rows"
            for form in $forms; do
                "$build/bench_floorsql" --port "$port" --dbname "$db" "$form" "$from" "$last_day" > "$work/floor.sql"
                "$build/bench_floorsql" --port "$port" --dbname "$db" --copy "$form" "$from" "$last_day" \
                    > "$work/copy.sql"
                report_args "$form" "$period"
                floor_command "$work/copy.sql" /dev/null; copy_floor=("${floor[@]}")
                floor_command "$work/floor.sql"
                # One warm-up each, then the timed runs interleaved with the floors.
                "$build/izvestai" "${args[@]}" >/dev/null 2>&1
                rows=$(count_of)
                : > "$work/r"; : > "$work/f"; : > "$work/c"
                for _ in $(seq "$runs"); do
                    measure "$work/r" "$build/izvestai" "${args[@]}"
                    measure "$work/c" "${copy_floor[@]}"
                    measure "$work/f" "${floor[@]}"
                    case $form in visits-*) measure "$work/pf" "${period_floor[@]}" ;; esac
                done
                r=$(median_ms "$work/r")
                f=$(median_ms "$work/f")
                c=$(median_ms "$work/c")
                rss=$(max_rss_mb "$work/r")
                singles=$(( singles + r ))
                echo "$form $rows $r $c $f $rss" >> "$work/rows"
            done
            # All six forms in one invocation, against the period floor and the six single runs.
            if [ "$(echo $forms | wc -w)" = 6 ]; then
                "$build/bench_floorsql" --port "$port" --dbname "$db" all "$from" "$last_day" > "$work/all.sql"
                "$build/bench_floorsql" --port "$port" --dbname "$db" --copy all "$from" "$last_day" \
                    > "$work/allcopy.sql"
                floor_command "$work/allcopy.sql" /dev/null; copy_floor=("${floor[@]}")
                floor_command "$work/all.sql"; all_rows=$(count_of)
                args=(report all --from "$from" --to "$last_day" --all-doctors --out "$work/all"
                      --config "$work/bench.ini")
                "$build/izvestai" "${args[@]}" >/dev/null 2>&1
                : > "$work/a"; : > "$work/apf"; : > "$work/ac"
                for _ in $(seq "$runs"); do
                    measure "$work/a" "$build/izvestai" "${args[@]}"
                    measure "$work/ac" "${copy_floor[@]}"
                    measure "$work/apf" "${period_floor[@]}"
                done
                cat "$work/apf" >> "$work/pf"
                a=$(median_ms "$work/a")
                ac=$(median_ms "$work/ac")
                apf=$(median_ms "$work/apf")
                printf '| %s | %s | %s | %s | %s | %s | **%s** | %s | **%s** | %s | %s | %s |\n' "$size" "$index" \
                    "$period" "$all_rows" "$(seconds "$a")" "$(seconds "$ac")" "$(ratio "$a" "$ac")" \
                    "$(seconds "$apf")" "$(ratio "$a" "$apf")" "$(seconds "$singles")" "$(ratio "$a" "$singles")" \
                    "$(max_rss_mb "$work/a")" | tee -a "$alltable" >&2
            fi
            # The period floor of this practice and period: the median of every run of it above.
            pf=$(median_ms "$work/pf")
            while read -r form rows r c f rss; do
                printf '| %s | %s | %s | %s | %s | %s | %s | **%s** | %s | **%s** | %s | **%s** | %s |\n' "$size" \
                    "$index" "$period" "$form" "$rows" "$(seconds "$r")" "$(seconds "$c")" "$(ratio "$r" "$c")" \
                    "$(seconds "$f")" "$(ratio "$r" "$f")" "$(seconds "$pf")" "$(ratio "$r" "$pf")" "$rss" \
                    | tee -a "$table" >&2
            done < "$work/rows"
            printf '| %s | %s | %s | period floor | %s | | | | | | %s | | |\n' "$size" "$index" "$period" \
                "$period_rows" "$(seconds "$pf")" | tee -a "$table" >&2
        done
    done
done

# --- PDF export as a whole process: the general-medicine form with and without --pdf, on the
# smallest practice over a quarter.
size=$(echo $sizes | tr ' ' '\n' | sort -n | head -n 1)
printf '[server]\nIP=127.0.0.1\nport=%s\ndatabase=%s\n' "$port" "bench_$size" > "$work/bench.ini"
report_args morbidity-general quarter
"$build/izvestai" "${args[@]}" --pdf "$work/deca.pdf" >/dev/null 2>&1
: > "$work/p"; : > "$work/n"
for _ in $(seq "$runs"); do
    measure "$work/p" "$build/izvestai" "${args[@]}" --pdf "$work/deca.pdf"
    measure "$work/n" "$build/izvestai" "${args[@]}"
done
p=$(median_ms "$work/p"); n=$(median_ms "$work/n")
printf '| %s | %s | %s | %s | %s |\n' "$size" "$(seconds "$n")" "$(seconds "$p")" "$(seconds $(( p - n )))" \
    "$(max_rss_mb "$work/p")" > "$pdftable"

# --- micro-benchmarks
"$build/bench_counting" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    > "$results/counting.txt" 2>&1
QT_QPA_PLATFORM=offscreen "$build/bench_render" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    > "$results/render.txt" 2>"$results/render.err"

# --- the report
{
    echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(free -g | awk '/^Mem:/ { print $2 }') GB RAM;"
    echo "$(psql --version | head -n 1), server $(super -At -c 'show server_version'); load average at the start $load_start, at the end $(cut -d' ' -f1-3 /proc/loadavg)."
    echo
    echo "Medians of $runs runs, each report interleaved with its floors; times in seconds of the whole process,"
    echo "the floors psql in a session with the program's settings. COPY floor: psql copying the rows the report"
    echo "reads, its own statement, into /dev/null. Count floor: count(*) over the same join and WHERE clause"
    echo "(one row sent). Period floor: count(*) of every visit of the period joined with its insured person."
    echo
    echo '| visits | index | period | report | rows read | report s | COPY floor s | report/COPY | count floor s | report/count | period floor s | report/period | max RSS MB |'
    echo '|---:|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|'
    cat "$table"
    if [ -s "$alltable" ]; then
        echo
        echo "All six forms in one invocation ('report all') against psql's COPY of its rows, the period floor and the"
        echo "six single runs:"
        echo
        echo '| visits | index | period | rows read | report all s | COPY floor s | all/COPY | period floor s | all/period | six single runs s | all/six | max RSS MB |'
        echo '|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|'
        cat "$alltable"
    fi
    echo
    echo "PDF export of the 13-page general-medicine form, whole process (quarter):"
    echo
    echo '| visits | without --pdf s | with --pdf s | PDF adds s | max RSS MB |'
    echo '|---:|---:|---:|---:|---:|'
    cat "$pdftable"
    echo
    echo "Counting core (bench_counting, per visit row; mean of 3 repetitions):"
    echo
    echo '```'
    grep -E '_mean' "$results/counting.txt" | awk '{ for (i = 1; i <= NF; ++i) if ($i ~ /^per_visit=/) print $1, $i }'
    echo '```'
    echo
    echo "Rendering (bench_render):"
    echo
    echo '```'
    grep -E '^GUI application' "$results/render.txt"
    grep -E '_mean' "$results/render.txt" | awk '{ print $1, $2, $3 }'
    echo '```'
} > "$results/results.md"
cat "$results/results.md"
