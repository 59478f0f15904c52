#!/usr/bin/env bash
# What the account of a run, a cell's visits and the data check cost. For each practice, with and
# without an index on PREGLEDI1.data, over the last quarter and the last full year: each form
# without and with --audit, against its own run and against 'report all' with the same choices
# (all doctors, both settlements), whose one read the account needs; the largest cell of each form
# through 'explain --csv', against psql copying the rows its statement reads into a file (the
# same session settings as the program's); and 'check' of the period. Prints a markdown table and
# keeps it in $BENCH_BUILD/bench-results/audit.md. Uses the demo practices and the cluster of
# run-benchmarks.sh (made here when missing).
#
# Settings (environment): BENCH_SIZES (default "1000000 10000000"), BENCH_RUNS (default 3),
# BENCH_INDEX (default "no yes"), BENCH_PERIODS (default "quarter year"), BENCH_FORMS (default all
# six), BENCH_BUILD (default build-bench), BENCH_KEEP_CLUSTER=1.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
case "$build" in /*) ;; *) build=$root/$build ;; esac
sizes=${BENCH_SIZES:-"1000000 10000000"}
runs=${BENCH_RUNS:-3}
indexes=${BENCH_INDEX:-"no yes"}
periods=${BENCH_PERIODS:-"quarter year"}
forms=${BENCH_FORMS:-"morbidity-general morbidity-school morbidity-children visits-general visits-school visits-children"}
last_day=2026-12-31
results=$build/bench-results
work=$results/audit-work

# shellcheck source=bench/lib.sh
. "$root/bench/lib.sh"
bench_tools

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target izvestai izvestai-demo bench_floorsql >/dev/null
mkdir -p "$results" "$work"
start_cluster

# The cell of each form that the most visits add to: its grand total, males.
big_cell() { case $1 in morbidity-*) echo v4 ;; *) echo vkupno ;; esac; }

table=$results/audit.md
: > "$table.rows"
for size in $sizes; do
    db=bench_$size
    ensure_database "$db" "$size" "$(persons_of "$size")"
    printf '[server]\nIP=127.0.0.1\nport=%s\ndatabase=%s\n' "$port" "$db" > "$work/bench.ini"
    for index in $indexes; do
        set_index "$db" "$index"
        for period in $periods; do
            from=$(period_from "$period")
            base=(--from "$from" --to "$last_day" --config "$work/bench.ini")
            all=("$build/izvestai" report all --all-doctors --out "$work/allout" "${base[@]}")
            : > "$work/all"; : > "$work/rows"
            "${all[@]}" >/dev/null 2>&1
            for form in $forms; do
                args=("${base[@]}")
                case $form in morbidity-*) args+=(--all-doctors) ;; esac
                cell=$(big_cell "$form")
                plain=("$build/izvestai" report "$form" "${args[@]}")
                audited=("$build/izvestai" report "$form" "${args[@]}" --audit "$work/audit.json")
                explain=("$build/izvestai" explain "$form" "$cell" "${args[@]}" --csv "$work/cell.csv")
                "$build/bench_floorsql" --port "$port" --dbname "$db" --copy --cell "$cell" "$form" "$from" \
                    "$last_day" > "$work/cell.sql"
                floor_command "$work/cell.sql" "$work/cell.copy"
                "${plain[@]}" >/dev/null 2>&1
                : > "$work/p"; : > "$work/a"; : > "$work/e"; : > "$work/ec"
                for _ in $(seq "$runs"); do
                    measure "$work/p" "${plain[@]}"
                    measure "$work/a" "${audited[@]}"
                    measure "$work/all" "${all[@]}"
                    measure "$work/e" "${explain[@]}"
                    measure "$work/ec" "${floor[@]}"
                done
                p=$(median_ms "$work/p")
                a=$(median_ms "$work/a")
                e=$(median_ms "$work/e")
                ec=$(median_ms "$work/ec")
                lines=$(( $(wc -l < "$work/cell.csv") - 1 ))
                copied=$(wc -l < "$work/cell.copy")
                echo "$form $p $a $e $lines $ec $copied $(max_rss_mb "$work/a" "$work/e")" >> "$work/rows"
            done
            # Every run of 'report all' above, interleaved with the forms' runs.
            r=$(median_ms "$work/all")
            while read -r form p a e lines ec copied rss; do
                printf '| %s | %s | %s | %s | %s | %s | **%s** | **%s** | %s (%s lines) | %s (%s rows) | **%s** | %s |\n' \
                    "$size" "$index" "$period" "$form" "$(seconds "$p")" "$(seconds "$a")" "$(ratio "$a" "$p")" \
                    "$(ratio "$a" "$r")" "$(seconds "$e")" "$lines" "$(seconds "$ec")" "$copied" "$(ratio "$e" "$ec")" \
                    "$rss" | tee -a "$table.rows" >&2
            done < "$work/rows"
            : > "$work/c"
            for _ in $(seq "$runs"); do
                measure "$work/c" "$build/izvestai" check --from "$from" --to "$last_day" --all-doctors \
                    --config "$work/bench.ini" --csv "$work/check.csv"
            done
            printf '| %s | %s | %s | report all: %s s; check: %s s | | | | | | | | %s |\n' "$size" "$index" "$period" \
                "$(seconds "$r")" "$(seconds "$(median_ms "$work/c")")" "$(max_rss_mb "$work/all" "$work/c")" \
                | tee -a "$table.rows" >&2
        done
    done
done

{
    echo "Machine: $(nproc) cores, load average at the end $(cut -d' ' -f1-3 /proc/loadavg); quarter 2026-10-01, year"
    echo "2026-01-01, to $last_day; medians of $runs runs of the whole process, interleaved ('report all' once beside"
    echo "each form's runs, its median over all of them). Morbidity forms with all doctors and both settlements."
    echo "explain: the largest cell with --csv into a file; its floor psql copying the rows of explain's own"
    echo "statement into a file, in a session with the program's settings."
    echo
    echo '| visits | index | period | form | run s | with --audit s | audit/run | audit/report all | explain s | psql copy s | explain/copy | max RSS MB |'
    echo '|---:|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|'
    cat "$table.rows"
} > "$table"
cat "$table"
