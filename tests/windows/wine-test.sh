#!/usr/bin/env bash
# wine-test.sh SETUP_EXE
# The Windows program as a practice gets it, under Wine on this machine (scripts/windows.sh --test):
#  - the installer installs silently into a fresh Wine prefix, and again over itself;
#  - the installed izvestai-cli.exe, with the configuration file in its Windows place
#    (C:\rovelplus\rovelplus.ini) and the password in %APPDATA%\postgresql\pgpass.conf, runs a
#    table of commands against a demo practice in a private PostgreSQL cluster; each run's exit
#    status, standard output and files are compared byte for byte with the Debian build's;
#  - a PDF made under Wine has the same text as the Debian one (pdftotext);
#  - the installed izvestai.exe opens its main window under Xvfb, found by its title; a picture
#    of it goes to build-windows/test/windows-main-window.png;
#  - `report all` of a year, under Wine and on Debian, medians of three runs;
#  - the uninstaller removes the program and leaves the practice's data.
# Everything it makes is in build-windows/test/.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 SETUP_EXE" >&2; exit 2; }
setup=$(realpath "$1")
cd "$(dirname "$0")/../.."
top=$(pwd)
out=$top/build-windows/test
fail() { echo "FAILED: $*" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"

# The Debian build the Windows program is compared with, and the demo practice's generator.
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target izvestai izvestai-demo >/dev/null
debian=$top/build/izvestai

cluster=$out/cluster
xvfb_pid=""
cleanup() {
    set +e
    [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    scripts/pgcluster.sh stop "$cluster" >/dev/null 2>&1
}
trap cleanup EXIT

# A display for Wine: its windows, and the installer's, need one even when silent.
for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || { display=:$n; break; }
done
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

port=$(scripts/pgcluster.sh start "$cluster")
export PGPASSFILE=$cluster/pgpass
echo "demo practice: a year of visits up to 31.12.2026 in the cluster on port $port"
build/izvestai-demo --host 127.0.0.1 --port "$port" --dbname sorvana --user postgres --last-day 2026-12-31 \
    >/dev/null
config=$out/rovelplus.ini
printf '[server]\r\nIP=127.0.0.1\r\nport=%s\r\n' "$port" >"$config"

# A fresh Wine prefix: the Windows machine of a practice, with nothing of ours on it.
# Wine takes the arguments' and file names' letters from the locale: UTF-8, for the Cyrillic ones.
export WINEPREFIX=$out/wineprefix WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
wineboot -i >/dev/null 2>&1 || fail "wineboot"
wineserver -w
windows_path() { winepath -w "$1" 2>/dev/null; }
unix_path() { winepath -u "$1" 2>/dev/null; }
appdata=$(unix_path "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')")
[ -d "$appdata" ] || fail "no %APPDATA% in the Wine prefix"
# The practice's configuration file and libpq's password file, each in its Windows place.
mkdir -p "$(unix_path 'C:\rovelplus')" "$appdata/postgresql"
cp "$config" "$(unix_path 'C:\rovelplus\rovelplus.ini')"
cp "$PGPASSFILE" "$appdata/postgresql/pgpass.conf"

# Both sides speak Macedonian, whatever the locale: the language is set in the user's settings,
# on Windows in %APPDATA%\izvestai\izvestai.ini.
mkdir -p "$appdata/izvestai" "$out/config/izvestai"
printf '[General]\r\nlanguage=mk\r\n' >"$appdata/izvestai/izvestai.ini"
printf '[General]\nlanguage=mk\n' >"$out/config/izvestai/izvestai.conf"
export XDG_CONFIG_HOME=$out/config

packaging/windows/test-installer.sh install "$setup"
installed=$(unix_path 'C:\Program Files\izvestai')
cli="$installed/izvestai-cli.exe"
[ -f "$cli" ] || fail "izvestai-cli.exe is not installed"

# The table of runs: a name, then the command's arguments. "@NAME" stands for a file NAME in the
# run's own folder (a Windows path with its drive letter and backslashes under Wine), "@" for the
# folder itself. Under Wine the configuration file is the default one; on Debian it is named.
q1=(--from 2026-01-01 --to 2026-03-31)
year=(--from 2026-01-01 --to 2026-12-31)
runs=(
    "morbidity-general|report morbidity-general --all-doctors ${q1[*]} --cells @cells.json --csv @form.csv --adx @adx.xml --dhis2 @dhis2.json"
    "morbidity-school|report morbidity-school --all-doctors ${q1[*]} --settlement grad --cells @cells.json --csv @form.csv --adx @adx.xml"
    "morbidity-children|report morbidity-children --all-doctors ${q1[*]} --cells @cells.json --csv @form.csv --adx @adx.xml"
    "visits-general|report visits-general ${q1[*]} --cells @cells.json --csv @form.csv --adx @adx.xml --dhis2 @dhis2.json"
    "visits-school|report visits-school ${q1[*]} --cells @cells.json --csv @посети-училишна.csv --adx @adx.xml"
    "visits-children|report visits-children ${q1[*]} --cells @cells.json --csv @form.csv --adx @adx.xml"
    "all-year|report all --all-doctors ${year[*]} --out @ --cells --csv --adx"
    "doctors|doctors"
    "check|check --all-doctors ${q1[*]} --csv @check.csv"
    "explain|explain visits-general vkupno ${q1[*]} --csv @explain.csv"
    "explain-stdout|explain morbidity-general v4 --all-doctors ${q1[*]}"
    "record|report morbidity-general --all-doctors ${q1[*]} --record --register @register.sqlite --cells @cells.json"
    "register-diff|register diff 1 --register @../record/register.sqlite --json @diff.json"
    "pdf|report morbidity-general --all-doctors ${q1[*]} --pdf @form.pdf"
)

# Arguments of a run for one side: DIR is the run's folder as that side names it, SEP its separator.
expand() {
    local dir=$1 sep=$2 word
    shift 2
    for word in "$@"; do
        case "$word" in
        @) echo "$dir" ;;
        @*) echo "$dir$sep${word#@}" | { if [ "$sep" = '\' ]; then sed 's|/|\\|g'; else cat; fi; } ;;
        *) echo "$word" ;;
        esac
    done
}

# Two files are the same when their bytes are, or when they differ only in the moments of making
# that ADX, DHIS2 and the account write (2026-12-18T04:40:27Z): each side reads its own clock.
moments() { sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\.[0-9]+)?(Z|[+-][0-9]{2}:?[0-9]{2})?/MOMENT/g' "$1"; }
same() {
    cmp -s "$1" "$2" && return 0
    cmp -s <(moments "$1") <(moments "$2") && { timed=$((timed + 1)); return 0; }
    diff <(moments "$1") <(moments "$2") | head -20
    return 1
}

printf '%-20s %-8s %s\n' run status "compared"
for run in "${runs[@]}"; do
    name=${run%%|*}
    read -r -a words <<<"${run#*|}"
    d=$out/runs/debian/$name
    w=$out/runs/windows/$name
    mkdir -p "$d" "$w"
    mapfile -t dargs < <(expand "$d" / "${words[@]}")
    mapfile -t wargs < <(expand "$(windows_path "$w")" '\' "${words[@]}")
    set +e
    (cd "$d" && "$debian" "${dargs[@]}" --config "$config" >"$d.stdout" 2>"$d.stderr")
    dstatus=$?
    (cd "$w" && wine "$cli" "${wargs[@]}" >"$w.stdout" 2>"$w.stderr")
    wstatus=$?
    set -e
    [ "$dstatus" = 0 ] || { cat "$d.stderr"; fail "$name: the Debian build exits $dstatus"; }
    [ "$wstatus" = "$dstatus" ] || { cat "$w.stderr"; fail "$name: exits $wstatus under Wine, $dstatus on Debian"; }
    timed=0
    same "$d.stdout" "$w.stdout" || fail "$name: standard output differs"
    compared=0
    [ "$(cd "$d" && find . -type f | sort)" = "$(cd "$w" && find . -type f | sort)" ] ||
        fail "$name: other files under Wine: $(cd "$w" && find . -type f | sort | tr '\n' ' ')"
    while read -r f; do
        case "$f" in
        # The register holds when and by whom (the account) a form was recorded; what it holds
        # is compared through register diff. A PDF holds its moment of making: its text is compared.
        *.sqlite | *.pdf) continue ;;
        esac
        same "$d/$f" "$w/$f" || fail "$name: $f differs"
        compared=$((compared + $(stat -c %s "$d/$f")))
    done < <(cd "$d" && find . -type f | sed 's|^\./||' | sort)
    note=""
    [ "$timed" -gt 0 ] && note=", $timed of them apart from the moment of making"
    printf '%-20s %-8s %s\n' "$name" "$wstatus" \
        "$(cd "$d" && find . -type f | wc -l) files and stdout, $((compared + $(stat -c %s "$d.stdout"))) bytes$note"
done

# The PDF: the same text on both sides.
pdftotext -layout "$out/runs/debian/pdf/form.pdf" "$out/pdf-debian.txt"
pdftotext -layout "$out/runs/windows/pdf/form.pdf" "$out/pdf-windows.txt" || fail "the PDF made under Wine does not open"
diff "$out/pdf-debian.txt" "$out/pdf-windows.txt" >"$out/pdf.diff" || { head -20 "$out/pdf.diff"; fail "the PDF's text differs"; }
echo "pdf: the same text ($(wc -l <"$out/pdf-debian.txt") lines, $(pdfinfo "$out/runs/windows/pdf/form.pdf" | sed -n 's/^Pages: *//p') pages)"

# The desktop program: its main window, found by its title.
wine "$installed/izvestai.exe" >"$out/desktop.log" 2>&1 &
disown
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Статистички извештаи$' 2>/dev/null | head -1) ||
    fail "the main window did not open (log: $out/desktop.log)"
sleep 5
xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmtopng >"$out/windows-main-window.png"
echo "desktop: the main window ($(xdotool getwindowname "$window")), picture in $out/windows-main-window.png"
xdotool windowclose "$window" 2>/dev/null || true
wineserver -k >/dev/null 2>&1 || true
wineserver -w

# The time of `report all` for a year, medians of three, under Wine and on Debian.
median_time() {
    local times=() t
    for _ in 1 2 3; do
        t=$( { TIMEFORMAT=%R; time "$@" >/dev/null 2>&1; } 2>&1)
        times+=("$t")
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n 2p
}
mkdir -p "$out/timing/debian" "$out/timing/windows"
tdebian=$(median_time "$debian" report all --all-doctors "${year[@]}" --out "$out/timing/debian" --cells --config "$config")
twindows=$(median_time wine "$cli" report all --all-doctors "${year[@]}" --out "$(windows_path "$out/timing/windows")" --cells)
# A process's start alone (Wine's own start is most of it there), to tell it from the run's work.
sdebian=$(median_time "$debian" --help)
swindows=$(median_time wine "$cli" --help)
echo "report all of 2026, median of 3: $twindows s under Wine, $tdebian s on Debian;" \
    "of it the start of a process: $swindows s under Wine, $sdebian s on Debian"

# Data the uninstaller must leave: the register the runs made, beside the settings.
cp "$out/runs/windows/record/register.sqlite" "$appdata/izvestai/register.sqlite"
packaging/windows/test-installer.sh uninstall
echo "windows tests passed"
