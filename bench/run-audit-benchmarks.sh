#!/usr/bin/env bash
# What the account of a run, a cell's visits and the data check cost: each form over a year with
# and without --audit, the largest cell of each form through 'explain', and 'check' of the year,
# against the form's own run. Prints a markdown table and keeps it in
# $BENCH_BUILD/bench-results/audit.md. Uses the demo practices and the cluster of
# run-benchmarks.sh (made here when missing).
#
# Settings (environment): BENCH_SIZES (default "1000000 10000000"), BENCH_RUNS (default 3),
# BENCH_FORMS (default all six), BENCH_BUILD (default build-bench), BENCH_KEEP_CLUSTER=1.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
case "$build" in /*) ;; *) build=$root/$build ;; esac
sizes=${BENCH_SIZES:-"1000000 10000000"}
runs=${BENCH_RUNS:-3}
forms=${BENCH_FORMS:-"morbidity-general morbidity-school morbidity-children visits-general visits-school visits-children"}
last_day=2026-12-31
from=2026-01-01
cluster=$build/bench-cluster
results=$build/bench-results
work=$results/audit-work

log() { echo "bench: $*" >&2; }
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
[ -x /usr/bin/time ] || as_root apt-get install -y time >/dev/null

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target izvestai izvestai-demo >/dev/null
mkdir -p "$results" "$work"
port=$("$root/scripts/pgcluster.sh" start "$cluster" | tail -n 1)
if [ "${BENCH_KEEP_CLUSTER:-0}" != 1 ]; then
    trap '"$root/scripts/pgcluster.sh" stop "$cluster"' EXIT
fi
# The cluster's generated passwords, for psql and the programs.
export PGPASSFILE="$cluster/pgpass"
super() { psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U postgres "$@"; }

# measure OUTFILE CMD... appends "ms kb" of one whole process to OUTFILE.
measure() {
    local out=$1; shift
    local t0 t1
    t0=$(date +%s%N)
    if ! /usr/bin/time -f '%M' -o "$work/rss" "$@" >"$work/stdout" 2>"$work/stderr"; then
        # check exits 1 when a form would stop: that is a result, not a failure.
        [ "$1" = "$build/izvestai" ] && [ "$2" = check ] || { log "failed: $*"; cat "$work/stderr" >&2; exit 1; }
    fi
    t1=$(date +%s%N)
    echo "$(( (t1 - t0) / 1000000 )) $(tail -n 1 "$work/rss")" >> "$out"
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
maxof() { sort -n | tail -n 1; }
seconds() { awk -v ms="$1" 'BEGIN { printf "%.2f", ms / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

ensure_database() {
    local db=$1 visits=$2 persons=$3
    local want="izvestai bench: visits=$visits persons=$persons last-day=$last_day"
    local have
    have=$(super -At -c "select coalesce(shobj_description(oid, 'pg_database'), '') from pg_database where datname = '$db'")
    [ "$have" = "$want" ] && return
    log "$db: generating $visits visits, $persons persons"
    super -c "drop database if exists $db" -c "create database $db"
    "$build/izvestai-demo" --host 127.0.0.1 --port "$port" --dbname "$db" --user postgres \
        --visits "$visits" --persons "$persons" --years 5 --last-day "$last_day" >&2
    super -d "$db" -c "vacuum analyze" -c "comment on database $db is '$want'"
}

# The cell of each form that the most visits add to: its grand total, males.
big_cell() { case $1 in morbidity-*) echo v4 ;; *) echo vkupno ;; esac; }

table=$results/audit.md
: > "$table.rows"
for size in $sizes; do
    persons=$(( size * 3 / 100 ))
    db=bench_$size
    ensure_database "$db" "$size" "$persons"
    printf '[server]\nIP=127.0.0.1\nport=%s\ndatabase=%s\n' "$port" "$db" > "$work/bench.ini"
    for form in $forms; do
        base=(--from "$from" --to "$last_day" --config "$work/bench.ini")
        case $form in morbidity-*) base+=(--all-doctors) ;; esac
        plain=("$build/izvestai" report "$form" "${base[@]}")
        audited=("$build/izvestai" report "$form" "${base[@]}" --audit "$work/audit.json")
        explain=("$build/izvestai" explain "$form" "$(big_cell "$form")" "${base[@]}" --csv "$work/cell.csv")
        "${plain[@]}" >/dev/null 2>&1
        : > "$work/p"; : > "$work/a"; : > "$work/e"
        for _ in $(seq "$runs"); do
            measure "$work/p" "${plain[@]}"
            measure "$work/a" "${audited[@]}"
            measure "$work/e" "${explain[@]}"
        done
        p=$(cut -d' ' -f1 "$work/p" | median)
        a=$(cut -d' ' -f1 "$work/a" | median)
        e=$(cut -d' ' -f1 "$work/e" | median)
        rss=$(cat "$work/a" "$work/e" | cut -d' ' -f2 | maxof)
        lines=$(( $(wc -l < "$work/cell.csv") - 1 ))
        printf '| %s | %s | %s | %s | **%s** | %s (%s lines) | **%s** | %s |\n' "$size" "$form" "$(seconds "$p")" \
            "$(seconds "$a")" "$(ratio "$a" "$p")" "$(seconds "$e")" "$lines" "$(ratio "$e" "$p")" \
            "$(( rss / 1024 ))" | tee -a "$table.rows" >&2
    done
    : > "$work/c"
    for _ in $(seq "$runs"); do
        measure "$work/c" "$build/izvestai" check --from "$from" --to "$last_day" --all-doctors \
            --config "$work/bench.ini" --csv "$work/check.csv"
    done
    c=$(cut -d' ' -f1 "$work/c" | median)
    printf '| %s | check of the year | | %s | | | | %s |\n' "$size" "$(seconds "$c")" \
        "$(( $(cut -d' ' -f2 "$work/c" | maxof) / 1024 ))" | tee -a "$table.rows" >&2
done

{
    echo "Machine: $(nproc) cores, load average at the end $(cut -d' ' -f1-3 /proc/loadavg); the year $from to $last_day;"
    echo "medians of $runs runs of the whole process, interleaved."
    echo
    echo '| visits | form | run s | with --audit s | audit/run | explain of the largest cell s | explain/run | max RSS MB |'
    echo '|---:|---|---:|---:|---:|---:|---:|---:|'
    cat "$table.rows"
} > "$table"
cat "$table"
