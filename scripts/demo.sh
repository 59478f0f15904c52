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
if [ ! -f "$cluster/demo-loaded" ]; then
    build/izvestai-demo --host 127.0.0.1 --port "$port" --dbname sorvana --user postgres \
        --last-day "$(date +%Y-%m-%d)"
    touch "$cluster/demo-loaded"
fi
config="$cluster/izvestai.ini"
printf '[server]\r\nIP=127.0.0.1\r\nport=%s\r\n' "$port" > "$config"

echo
echo "Demo practice: database sorvana on 127.0.0.1:$port, role rv_user (read-only use)."
echo "Configuration file for it: $config"
if [ -x build/izvestai ]; then
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = "" ]; then
        echo "No display: running the program under a virtual X server (xvfb-run)."
        exec xvfb-run -a build/izvestai --config "$config" "$@"
    fi
    exec build/izvestai --config "$config" "$@"
fi
echo "Connect with: psql -h 127.0.0.1 -p $port -U rv_user sorvana"
echo "Stop the cluster with: scripts/pgcluster.sh stop $cluster"
