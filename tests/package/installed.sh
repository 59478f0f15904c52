#!/usr/bin/env bash
# installed.sh BUILD_DIR DEMO_GENERATOR
# Builds the Debian package from BUILD_DIR, unpacks it into a scratch root (as dpkg would
# install it, without touching the machine), checks its files and dependencies, runs the
# installed program against the private test cluster (IZV_TEST_CLUSTER), and removes it all.
set -euo pipefail
build=$1
demo=$2
fail() { echo "FAILED: $*" >&2; exit 1; }

scratch=$(mktemp -d /tmp/izvestai-package.XXXXXX)
cleanup() {
    rm -rf "$scratch"
    if [ -n "${port:-}" ]; then
        "$bindir/psql" -X -q -h 127.0.0.1 -p "$port" -U postgres -d postgres \
            -c 'drop database if exists izv_package with (force)' >/dev/null 2>&1 || true
    fi
}
trap cleanup EXIT

# The package, from what this build installs.
(cd "$build" && cpack -G DEB -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/cpack/izvestai_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/izvestai usr/share/applications/izvestai.desktop usr/share/icons/hicolor/scalable/apps/izvestai.svg \
         usr/share/doc/izvestai/rovelplus.ini.example usr/share/doc/izvestai/README.md usr/share/doc/izvestai/docs/administration.md; do
    [ -s "$root/$f" ] || fail "the package lacks $f"
done
grep -q '^Exec=izvestai$' "$root/usr/share/applications/izvestai.desktop" || fail "the desktop entry does not start izvestai"
grep -q '^IP=' "$root/usr/share/doc/izvestai/rovelplus.ini.example" || fail "the example configuration has no host"
if grep -Eq '^(port|database|user)=' "$root/usr/share/doc/izvestai/rovelplus.ini.example"; then
    fail "the example configuration sets an optional key"
fi

# Every shared library the installed program names (its own needs; theirs are their packages'
# business) belongs to a package it depends on.
program="$root/usr/bin/izvestai"
depended=$(echo "$depends" | tr ',|' '\n\n' | sed -e 's/(.*)//' -e 's/ //g' | sort -u)
resolved=$(ldd "$program")
for name in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    # "libx.so => /path (address)", or for the dynamic loader "/path/ld-linux... (address)"
    lib=$(echo "$resolved" | awk -v n="$name" '$1 == n && $2 == "=>" { print $3 } $1 ~ ("/" n "$") { print $1 }')
    [ -n "$lib" ] || fail "$name is not found"
    owner=$(dpkg-query -S "$lib" 2>/dev/null || dpkg-query -S "$(readlink -f "$lib")" 2>/dev/null) \
        || fail "no package owns $lib"
    pkg=${owner%%:*}
    echo "$depended" | grep -qxF "$pkg" || fail "$name comes from $pkg, which is not a dependency"
done

# The installed program: help, the doctors and one report against a demo practice.
"$program" --help >"$scratch/help.txt" || fail "izvestai --help"
grep -q "report" "$scratch/help.txt" && grep -q "doctors" "$scratch/help.txt" || fail "the help names no commands"

bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
port=$(cat "${IZV_TEST_CLUSTER:?run through ctest, which starts the private cluster}/port")
"$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U postgres -d postgres \
    -c 'drop database if exists izv_package with (force)' -c 'create database izv_package'
"$demo" --host 127.0.0.1 --port "$port" --dbname izv_package --user postgres --doctors 2 --persons 300 \
    --visits 3000 --years 1 --last-day 2026-06-30 >/dev/null
config="$scratch/rovelplus.ini"
printf '[server]\r\nIP=127.0.0.1\r\nport=%s\r\ndatabase=izv_package\r\n' "$port" >"$config"

"$program" doctors --config "$config" >"$scratch/doctors.txt" || fail "izvestai doctors"
[ -s "$scratch/doctors.txt" ] || fail "izvestai doctors lists no doctor"

"$program" report visits-general --from 2026-01-01 --to 2026-06-30 --config "$config" \
    --cells "$scratch/cells.json" --pdf "$scratch/form.pdf" || fail "izvestai report"
python3 -c 'import json, sys; cells = json.load(open(sys.argv[1])); sys.exit(0 if len(cells) > 10 else 1)' \
    "$scratch/cells.json" || fail "the report wrote no cells"
[ "$(head -c 5 "$scratch/form.pdf")" = "%PDF-" ] || fail "the report wrote no PDF"

echo "package $(basename "$deb") installed, ran and was removed"
