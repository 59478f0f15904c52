#!/usr/bin/env bash
# A private PostgreSQL cluster on loopback for the demo practice, the tests and the benchmarks.
#
#   pgcluster.sh start DIR   initdb (first time) and start; prints the port
#   pgcluster.sh stop DIR    stop and remove the cluster's data
#   pgcluster.sh halt DIR    stop the server as a restart would, keeping its data: start runs it
#                            again, on the same port while that is free
#   pgcluster.sh port DIR    the port of a running cluster
#
# DIR holds the cluster's state files (port, log, data location). The superuser is "postgres";
# the role "rv_user" and the database "sorvana" are created empty. Connections are accepted
# from loopback only, and only with a password: each role gets one generated at the first
# start, kept in DIR/pgpass (readable by its owner only) in the client library's password-file
# form, so programs connect with PGPASSFILE=DIR/pgpass and no password is ever typed or shown.
# PostgreSQL refuses to run as root: under root the server runs as the "postgres" system user
# with its data in a private folder under /tmp that it can reach.
set -euo pipefail

cmd=${1:-}
dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop|halt|port DIR" >&2; exit 2; }

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bindir/pg_ctl" ] || { echo "PostgreSQL server binaries not found (apt-get install postgresql)" >&2; exit 1; }

as_server() {
    if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

datadir() { cat "$dir/datadir" 2>/dev/null || true; }

running() {
    local d; d=$(datadir)
    [ -n "$d" ] && [ -f "$d/postmaster.pid" ] && as_server "$bindir/pg_ctl" -D "$d" status >/dev/null 2>&1
}

psql_super() {
    PGPASSFILE="$dir/pgpass" "$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$(cat "$dir/port")" \
        -U postgres "$@"
}

new_password() { head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 32; }

case "$cmd" in
start)
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    if running; then
        cat "$dir/port"
        exit 0
    fi
    d=$(datadir)
    if [ -z "$d" ] || [ ! -f "$d/PG_VERSION" ]; then
        if [ "$(id -u)" = 0 ]; then
            # The server's files must be reachable by its own user, whatever the rights on DIR.
            base=$(mktemp -d /tmp/izvestai-pg.XXXXXX)
            chmod 700 "$base"
            chown postgres: "$base"
            d="$base/data"
        else
            d="$dir/data"
        fi
        as_server mkdir -p "$d"
        as_server chmod 700 "$d"
        echo "$d" > "$dir/datadir"
        # The passwords: written once, readable by the owner of DIR only.
        super_password=$(new_password)
        reader_password=$(new_password)
        (umask 077
         printf '127.0.0.1:*:*:postgres:%s\n127.0.0.1:*:*:rv_user:%s\n' "$super_password" "$reader_password" \
             > "$dir/pgpass")
        # initdb takes the superuser's password from a file the server's user can read; it is
        # removed at once.
        pwfile="$(dirname "$d")/initdb.pw"
        printf '%s\n' "$super_password" | as_server sh -c "umask 077; cat > '$pwfile'"
        as_server "$bindir/initdb" -D "$d" -U postgres --auth=scram-sha-256 --pwfile="$pwfile" --encoding=UTF8 \
            --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || { as_server rm -f "$pwfile"; cat "$dir/initdb.log" >&2; exit 1; }
        as_server rm -f "$pwfile"
        # Loopback only, and only with a password; nothing else may connect.
        printf 'local all all scram-sha-256\nhost all all 127.0.0.1/32 scram-sha-256\n' |
            as_server tee "$d/pg_hba.conf" >/dev/null
    fi
    port=$(cat "$dir/port" 2>/dev/null || echo 0)
    if [ "$port" = 0 ] || port_in_use "$port"; then
        port=$(( 20000 + RANDOM % 30000 ))
        while port_in_use "$port"; do port=$(( 20000 + RANDOM % 30000 )); done
    fi
    echo "$port" > "$dir/port"
    log="$(dirname "$d")/server.log"
    as_server "$bindir/pg_ctl" -D "$d" -l "$log" -w -t 60 \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $d -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
        start >/dev/null || { cat "$log" >&2; exit 1; }
    reader_password=$(awk -F: '$4 == "rv_user" { print $5 }' "$dir/pgpass")
    psql_super -d postgres -v reader_password="$reader_password" <<'SQL'
select 'create role rv_user login' where not exists (select 1 from pg_roles where rolname = 'rv_user') \gexec
alter role rv_user password :'reader_password';
select 'create database sorvana' where not exists (select 1 from pg_database where datname = 'sorvana') \gexec
SQL
    echo "$port"
    ;;
stop)
    [ -d "$dir" ] || exit 0
    d=$(datadir)
    if [ -n "$d" ] && [ -d "$d" ]; then
        as_server "$bindir/pg_ctl" -D "$d" -m immediate -w stop >/dev/null 2>&1 || true
        case "$d" in
        /tmp/izvestai-pg.*/data) rm -rf "$(dirname "$d")" ;;
        *) rm -rf "$d" "$(dirname "$d")/server.log" ;;
        esac
    fi
    rm -f "$dir/datadir" "$dir/port" "$dir/pgpass"
    ;;
halt)
    d=$(datadir)
    if running; then
        as_server "$bindir/pg_ctl" -D "$d" -m fast -w stop >/dev/null
    fi
    ;;
port)
    running || { echo "no cluster running in $dir" >&2; exit 1; }
    cat "$dir/port"
    ;;
*)
    echo "usage: $0 start|stop|halt|port DIR" >&2
    exit 2
    ;;
esac
