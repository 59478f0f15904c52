# What run-benchmarks.sh and run-audit-benchmarks.sh share: the build, the cluster, the demo
# practices, the timing of a whole process and the floors. Sourced, not run; the caller sets root,
# build, work, last_day and, for the report's header, load_start.

log() { echo "bench: $*" >&2; }
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

# GNU time for peak memory; the rest comes with the project's dependencies.
bench_tools() {
    if [ ! -x /usr/bin/time ]; then
        log "installing GNU time"
        as_root apt-get install -y time >/dev/null
    fi
    command -v psql >/dev/null || { log "psql missing: run scripts/install-deps.sh"; exit 1; }
}

# Starts the cluster in $build/bench-cluster (stopped at the end unless BENCH_KEEP_CLUSTER=1);
# sets port and the password file of psql and the programs.
start_cluster() {
    local cluster=$build/bench-cluster
    port=$("$root/scripts/pgcluster.sh" start "$cluster" | tail -n 1)
    export PGPASSFILE="$cluster/pgpass"
    if [ "${BENCH_KEEP_CLUSTER:-0}" != 1 ]; then
        # shellcheck disable=SC2064 # the folder as it is now
        trap "\"$root/scripts/pgcluster.sh\" stop \"$cluster\"" EXIT
    fi
}

super() { psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U postgres "$@"; }

# measure OUTFILE CMD... appends "ms kb" of one whole process (wall clock, peak resident memory) to
# OUTFILE. A failure ends the benchmark, except 'izvestai check' exiting 1 when a form would stop:
# that is a result.
measure() {
    local out=$1; shift
    local t0 t1
    t0=$(date +%s%N)
    if ! /usr/bin/time -f '%M' -o "$work/rss" "$@" >"$work/stdout" 2>"$work/stderr"; then
        [ "$1" = "$build/izvestai" ] && [ "$2" = check ] || { log "failed: $*"; cat "$work/stderr" >&2; exit 1; }
    fi
    t1=$(date +%s%N)
    echo "$(( (t1 - t0) / 1000000 )) $(tail -n 1 "$work/rss")" >> "$out"
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
maxof() { sort -n | tail -n 1; }
seconds() { awk -v ms="$1" 'BEGIN { printf "%.2f", ms / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# The median time of a file of measure.
median_ms() { cut -d' ' -f1 "$1" | median; }
max_rss_mb() { echo $(( $(cat "$@" | cut -d' ' -f2 | maxof) / 1024 )); }

period_from() { case $1 in quarter) echo 2026-10-01 ;; year) echo 2026-01-01 ;; esac; }

# The demo practice of a size: made once, found again while the cluster runs.
ensure_database() { # DB VISITS PERSONS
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

persons_of() { local p=$(( $1 * 3 / 100 )); [ "$p" -lt 100 ] && p=100; echo "$p"; }

set_index() { # DB yes|no: with or without an index on PREGLEDI1.data
    local db=$1 wanted=$2
    if [ "$wanted" = yes ]; then
        super -d "$db" -c "create index if not exists pregledi1_data on PREGLEDI1 (data)" -c "analyze PREGLEDI1"
    else
        super -d "$db" -c "drop index if exists pregledi1_data" -c "analyze PREGLEDI1"
    fi
}

# The floors run in a session with the program's own settings (read-only, no JIT, the price of a
# row from a parallel worker), so that the server plans their statements as the program's.
floor_options="-c default_transaction_read_only=on -c jit=off -c parallel_tuple_cost=0.01"
# floor_command SQLFILE [OUTFILE]: the array floor, psql running the file in such a session, its
# output into OUTFILE (a COPY's rows) or to standard output.
floor_command() {
    floor=(env "PGOPTIONS=$floor_options" psql -X -q -A -t -h 127.0.0.1 -p "$port" -U rv_user -d "$db" -f "$1")
    [ $# -gt 1 ] && floor+=(-o "$2")
    return 0
}
count_of() { "${floor[@]}" | awk '{ s += $1 } END { print s }'; }
