#!/usr/bin/env bash
# The main job on the embedded default: a private PostgreSQL cluster on loopback holding a
# synthetic demo practice, then the program against it.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

cluster="$top/.cluster"
port=$(scripts/pgcluster.sh start "$cluster")
# The cluster's generated passwords reach psql and the program through the password file.
export PGPASSFILE="$cluster/pgpass"
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
if ! "$bindir/psql" -X -q -h 127.0.0.1 -p "$port" -U postgres -d sorvana -Atc 'select 1 from pregledi1 limit 1' \
        >/dev/null 2>&1; then
    build/izvestai-demo --host 127.0.0.1 --port "$port" --dbname sorvana --user postgres \
        --last-day "$(date +%Y-%m-%d)"
fi
config="$cluster/izvestai.ini"
printf '[server]\r\nIP=127.0.0.1\r\nport=%s\r\n' "$port" > "$config"

echo
echo "Demo practice: database sorvana on 127.0.0.1:$port, role rv_user (read-only use)."
echo "Its passwords are in $PGPASSFILE (readable by you only); the program finds them when"
echo "PGPASSFILE names that file, as this script sets it."
echo "Configuration file for it: $config"
echo "Batch use, for example: build/izvestai report all --all-doctors --from 2026-01-01 --to 2026-03-31 \\"
echo "    --config $config --out forms --pdf"
echo "Stop the cluster with: scripts/pgcluster.sh stop $cluster"
if [ -x build/izvestai ]; then
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = "" ]; then
        echo "No display: running the program under a virtual X server (xvfb-run)."
        exec xvfb-run -a build/izvestai --config "$config" "$@"
    fi
    exec build/izvestai --config "$config" "$@"
fi
