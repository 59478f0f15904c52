#!/usr/bin/env bash
# Builds everything and runs every test. The database tests start their own private
# PostgreSQL cluster (build/test-cluster) and stop it afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure -j1 "$@"
