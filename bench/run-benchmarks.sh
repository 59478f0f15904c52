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
# floors, psql running a "select count(*)" in a session with the program's own settings
# (read-only, no JIT). Two floors: the report's own, the count over the same join and WHERE
# clause as the statement the report streams; and the period floor, the count of every visit of
# the period joined with its insured person (no condition on kind, doctor, settlement or birth
# day), the one read that all six forms need.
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
cluster=$build/bench-cluster
results=$build/bench-results
work=$results/work

log() { echo "bench: $*" >&2; }
load_start=$(cut -d' ' -f1-3 /proc/loadavg)

# --- tools: GNU time for peak memory; the rest comes with the project's dependencies.
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
if [ ! -x /usr/bin/time ]; then
    log "installing GNU time"
    as_root apt-get install -y time >/dev/null
fi
command -v psql >/dev/null || { log "psql missing: run scripts/install-deps.sh"; exit 1; }

# --- build
log "building in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
grep -q '^benchmark_DIR:PATH=.*-NOTFOUND' "$build/CMakeCache.txt" &&
    { log "Google Benchmark not found (libbenchmark-dev)"; exit 1; }
cmake --build "$build" -j2 --target izvestai izvestai-demo bench_counting bench_render bench_floorsql >/dev/null

mkdir -p "$results" "$work"
port=$("$root/scripts/pgcluster.sh" start "$cluster" | tail -n 1)
# The cluster's generated passwords, for psql and the programs.
export PGPASSFILE="$cluster/pgpass"
if [ "${BENCH_KEEP_CLUSTER:-0}" != 1 ]; then
    trap '"$root/scripts/pgcluster.sh" stop "$cluster"' EXIT
fi
super() { psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U postgres "$@"; }

# --- timing: wall clock in milliseconds and peak resident memory in KB of one process.
# measure OUTFILE CMD... appends "ms kb" to OUTFILE.
measure() {
    local out=$1; shift
    local t0 t1
    t0=$(date +%s%N)
    if ! /usr/bin/time -f '%M' -o "$work/rss" "$@" >"$work/stdout" 2>"$work/stderr"; then
        log "failed: $*"; cat "$work/stderr" >&2; exit 1
    fi
    t1=$(date +%s%N)
    echo "$(( (t1 - t0) / 1000000 )) $(tail -n 1 "$work/rss")" >> "$out"
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
maxof() { sort -n | tail -n 1; }
seconds() { awk -v ms="$1" 'BEGIN { printf "%.2f", ms / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

period_from() { case $1 in quarter) echo 2026-10-01 ;; year) echo 2026-01-01 ;; esac; }

# --- the demo practices: one database per size; the index is added for the second half.
ensure_database() {
    local db=$1 visits=$2 persons=$3
    local want="izvestai bench: visits=$visits persons=$persons last-day=$last_day order=by-day-with-late-entries"
    local have
    have=$(super -At -c "select coalesce(shobj_description(oid, 'pg_database'), '') from pg_database where datname = '$db'")
    if [ "$have" = "$want" ]; then
        log "$db: found"
        return
    fi
    log "$db: generating $visits visits, $persons persons"
    super -c "drop database if exists $db" -c "create database $db"
    "$build/izvestai-demo" --host 127.0.0.1 --port "$port" --dbname "$db" --user postgres \
        --visits "$visits" --persons "$persons" --years 5 --last-day "$last_day" >&2
    super -d "$db" -c "vacuum analyze" -c "comment on database $db is '$want'"
}

set_index() {
    local db=$1 wanted=$2
    if [ "$wanted" = yes ]; then
        super -d "$db" -c "create index if not exists pregledi1_data on PREGLEDI1 (data)" -c "analyze PREGLEDI1"
    else
        super -d "$db" -c "drop index if exists pregledi1_data" -c "analyze PREGLEDI1"
    fi
}

# The command line of one report over a period, into the array args.
report_args() { # FORM PERIOD
    args=(report "$1" --from "$(period_from "$2")" --to "$last_day" --config "$work/bench.ini")
    case $1 in morbidity-*) args+=(--all-doctors --settlement gradselo) ;; esac
}

table="$results/table.md"
alltable="$results/all.md"
pdftable="$results/pdf.md"
: > "$table"; : > "$alltable"; : > "$pdftable"
# The floors run in a session with the program's own settings.
floor_options="-c default_transaction_read_only=on -c jit=off -c parallel_tuple_cost=0.01"
floor_command() { # SQLFILE -> the array floor
    floor=(env "PGOPTIONS=$floor_options" psql -X -q -A -t -h 127.0.0.1 -p "$port" -U rv_user -d "$db" -f "$1")
}
count_of() { "${floor[@]}" | awk '{ s += $1 } END { print s }'; }

for size in $sizes; do
    persons=$(( size * 3 / 100 ))
    [ "$persons" -lt 100 ] && persons=100
    db=bench_$size
    ensure_database "$db" "$size" "$persons"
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
                report_args "$form" "$period"
                floor_command "$work/floor.sql"
                # One warm-up each, then the timed runs interleaved with both floors.
                "$build/izvestai" "${args[@]}" >/dev/null 2>&1
                rows=$(count_of)
                : > "$work/r"; : > "$work/f"
                for _ in $(seq "$runs"); do
                    measure "$work/r" "$build/izvestai" "${args[@]}"
                    measure "$work/f" "${floor[@]}"
                    case $form in visits-*) measure "$work/pf" "${period_floor[@]}" ;; esac
                done
                r=$(cut -d' ' -f1 "$work/r" | median)
                f=$(cut -d' ' -f1 "$work/f" | median)
                rss=$(cut -d' ' -f2 "$work/r" | maxof)
                singles=$(( singles + r ))
                echo "$form $rows $r $f $rss" >> "$work/rows"
            done
            # All six forms in one invocation, against the period floor and the six single runs.
            if [ "$(echo $forms | wc -w)" = 6 ]; then
                "$build/bench_floorsql" --port "$port" --dbname "$db" all "$from" "$last_day" > "$work/all.sql"
                floor_command "$work/all.sql"; all_rows=$(count_of)
                args=(report all --from "$from" --to "$last_day" --all-doctors --out "$work/all"
                      --config "$work/bench.ini")
                "$build/izvestai" "${args[@]}" >/dev/null 2>&1
                : > "$work/a"; : > "$work/apf"
                for _ in $(seq "$runs"); do
                    measure "$work/a" "$build/izvestai" "${args[@]}"
                    measure "$work/apf" "${period_floor[@]}"
                done
                cat "$work/apf" >> "$work/pf"
                a=$(cut -d' ' -f1 "$work/a" | median)
                apf=$(cut -d' ' -f1 "$work/apf" | median)
                rss=$(cut -d' ' -f2 "$work/a" | maxof)
                printf '| %s | %s | %s | %s | %s | %s | **%s** | %s | %s | %s |\n' "$size" "$index" "$period" \
                    "$all_rows" "$(seconds "$a")" "$(seconds "$apf")" "$(ratio "$a" "$apf")" "$(seconds "$singles")" \
                    "$(ratio "$a" "$singles")" "$(( rss / 1024 ))" | tee -a "$alltable" >&2
            fi
            # The period floor of this practice and period: the median of every run of it above.
            pf=$(cut -d' ' -f1 "$work/pf" | median)
            while read -r form rows r f rss; do
                printf '| %s | %s | %s | %s | %s | %s | %s | **%s** | %s | **%s** | %s |\n' "$size" "$index" "$period" \
                    "$form" "$rows" "$(seconds "$r")" "$(seconds "$f")" "$(ratio "$r" "$f")" "$(seconds "$pf")" \
                    "$(ratio "$r" "$pf")" "$(( rss / 1024 ))" | tee -a "$table" >&2
            done < "$work/rows"
            printf '| %s | %s | %s | period floor | %s | | | | %s | | |\n' "$size" "$index" "$period" "$period_rows" \
                "$(seconds "$pf")" | tee -a "$table" >&2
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
p=$(cut -d' ' -f1 "$work/p" | median); n=$(cut -d' ' -f1 "$work/n" | median)
printf '| %s | %s | %s | %s | %s |\n' "$size" "$(seconds "$n")" "$(seconds "$p")" "$(seconds $(( p - n )))" \
    "$(( $(cut -d' ' -f2 "$work/p" | maxof) / 1024 ))" > "$pdftable"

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
    echo "Medians of $runs runs, each report interleaved with its floors; times in seconds of the whole process."
    echo "Own floor: count(*) over the report's own statement. Period floor: count(*) of every visit of the"
    echo "period joined with its insured person, the one read that all six forms need."
    echo
    echo '| visits | index | period | report | rows read | report s | own floor s | report/own | period floor s | report/period | max RSS MB |'
    echo '|---:|---|---|---|---:|---:|---:|---:|---:|---:|---:|'
    cat "$table"
    if [ -s "$alltable" ]; then
        echo
        echo "All six forms in one invocation ('report all') against the period floor and the six single runs:"
        echo
        echo '| visits | index | period | rows read | report all s | period floor s | all/period | six single runs s | all/six | max RSS MB |'
        echo '|---:|---|---|---:|---:|---:|---:|---:|---:|---:|'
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
