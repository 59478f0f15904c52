#!/usr/bin/env bash
# Checks the Windows installer under Wine: a silent install, an upgrade over it, and the
# uninstaller, including that the practice's configuration file and the users' data survive.
#
#   test-installer.sh install SETUP_EXE   install silently, check; install again over it (the
#                                          upgrade), check again
#   test-installer.sh uninstall            run the registered uninstaller silently, check
#
# Works in the Wine prefix $WINEPREFIX (made with "wineboot -i" when missing). Prints one line
# per check and stops at the first failed one, naming it, with status 1 (2: wrong usage).
#
# C:\rovelplus\rovelplus.ini: when there is none before the first install, the installer must
# make it from rovelplus.ini.example; the test then gives it content of its own, which the
# upgrade and the uninstaller must leave byte for byte. A file that was there before is
# checked the same way and never changed by the test.
set -euo pipefail

cmd=${1:-}
case "$cmd" in
    install) setup=${2:-}; [ -n "$setup" ] && [ -f "$setup" ] ;;
    uninstall) [ $# -eq 1 ] ;;
    *) false ;;
esac || { echo "usage: $0 install SETUP_EXE | $0 uninstall" >&2; exit 2; }
[ -n "${WINEPREFIX:-}" ] || { echo "$0: set WINEPREFIX to the Wine prefix to test in" >&2; exit 2; }
export WINEPREFIX
export WINEDEBUG=-all
# No menu entries or file associations for the Linux desktop from the shortcuts made in Wine.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;${WINEDLLOVERRIDES:-}"
# "wine" runs 64-bit programs also where only Debian's wine64 is installed.
wine=${WINE:-wine}
command -v "$wine" >/dev/null || { echo "$0: $wine not found (apt-get install wine wine64)" >&2; exit 1; }

product=izvestai
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\'$product
display_name='Известаи — статистички обрасци'
menu_folder='Известаи'
shortcuts=('Известаи.lnk' 'Упатство за Известаи.lnk')
installed_files=(izvestai.exe izvestai-cli.exe uninstall.exe izvestai.ico rovelplus.ini.example
    Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll libpq.dll libssl-3-x64.dll
    libcrypto-3-x64.dll libsqlite3-0.dll libxlsxwriter.dll libstdc++-6.dll libgcc_s_seh-1.dll
    libwinpthread-1.dll platforms/qwindows.dll docs/uputstvo.html)

fail() { echo "FAILED: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

wait_for_wine() {
    timeout 300 wineserver -w || fail "Wine's processes did not end within 300 s"
}

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "making the Wine prefix $WINEPREFIX"
    # Without Mono and Gecko, which would ask to be downloaded.
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;mscoree=;mshtml=" timeout 600 wineboot -i >/dev/null 2>&1 ||
        fail "wineboot -i in $WINEPREFIX"
    wait_for_wine
fi

unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_env() { "$wine" cmd /c "echo %$1%" 2>/dev/null | tr -d '\r'; }

program_dir=$(unix_path 'C:\Program Files\izvestai')
start_menu=$(unix_path "$(windows_env ProgramData)"'\Microsoft\Windows\Start Menu\Programs')/$menu_folder
config_file=$(unix_path 'C:\rovelplus\rovelplus.ini')
user_data=$(unix_path "$(windows_env APPDATA)"'\izvestai')

# The values of the uninstall entry in the 64-bit registry, into the array "entry" (numbers in
# decimal); false when there is no entry. "reg export" writes the values exactly, in UTF-16,
# where "reg query" prints the Cyrillic of the display name as question marks.
declare -A entry
read_entry() {
    entry=()
    local file status=0 name value
    file=$(mktemp)
    "$wine" reg export "$uninstall_key" "$(winepath -w "$file")" /reg:64 /y >/dev/null 2>&1 || status=$?
    if [ "$status" = 0 ]; then
        while IFS=$'\t' read -r name value; do
            entry[$name]=$value
        done < <(python3 -c '
import re, sys
for line in open(sys.argv[1], encoding="utf-16").read().splitlines():
    found = re.fullmatch(r"\"((?:[^\"\\]|\\.)*)\"=(.*)", line)
    if found:
        value = found[2]
        if value.startswith("\""):
            value = re.sub(r"\\(.)", r"\1", value[1:-1])
        elif value.startswith("dword:"):
            value = str(int(value[6:], 16))
        print(found[1] + "\t" + value)' "$file")
    fi
    rm -f "$file"
    return "$status"
}

# ProductVersion in the version resource of the setup program, as DisplayVersion must read.
setup_version() {
    wrestool -x --raw --type=16 "$1" 2>/dev/null | python3 -c '
import sys
texts = sys.stdin.buffer.read().decode("utf-16-le", "replace").split("\0")
keys = [i for i, t in enumerate(texts) if t.endswith("ProductVersion")]
print(next((t for t in texts[keys[0] + 1:] if t), "") if keys else "")'
}

# Whether a shortcut leads to a file of that name (.lnk keeps the target's path as UTF-16 or
# 8-bit text).
shortcut_leads_to() {
    python3 - "$1" "$2" <<'EOF'
import sys
data, name = open(sys.argv[1], "rb").read().lower(), sys.argv[2].lower()
sys.exit(0 if name.encode("utf-16-le") in data or name.encode() in data else 1)
EOF
}

fingerprint() { (cd "$1" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0r sha256sum); }

check_installation() {
    local when=$1 name size
    [ -d "$program_dir" ] || fail "$when: program folder $program_dir"
    for name in "${installed_files[@]}"; do
        [ -s "$program_dir/$name" ] || fail "$when: $name in $program_dir"
    done
    compgen -G "$program_dir/styles/*.dll" >/dev/null || fail "$when: styles/*.dll in $program_dir"
    pass "$when: program, DLLs and guide in C:\\Program Files\\izvestai"

    for name in "${shortcuts[@]}"; do
        [ -s "$start_menu/$name" ] || fail "$when: Start-menu shortcut $start_menu/$name"
    done
    shortcut_leads_to "$start_menu/${shortcuts[0]}" izvestai.exe ||
        fail "$when: shortcut ${shortcuts[0]} does not lead to izvestai.exe"
    shortcut_leads_to "$start_menu/${shortcuts[1]}" uputstvo.html ||
        fail "$when: shortcut ${shortcuts[1]} does not lead to uputstvo.html"
    pass "$when: Start-menu shortcuts in $menu_folder"

    read_entry || fail "$when: entry $uninstall_key in the 64-bit registry"
    local -A expected=(
        [DisplayName]=$display_name
        [DisplayVersion]=$expected_version
        [InstallLocation]='C:\Program Files\izvestai'
        [UninstallString]='"C:\Program Files\izvestai\uninstall.exe"'
        [QuietUninstallString]='"C:\Program Files\izvestai\uninstall.exe" /S'
        [DisplayIcon]='C:\Program Files\izvestai\izvestai.ico'
        [NoModify]=1
        [NoRepair]=1
    )
    for name in "${!expected[@]}"; do
        [ "${entry[$name]-}" = "${expected[$name]}" ] ||
            fail "$when: $name in $uninstall_key is \"${entry[$name]-}\", not \"${expected[$name]}\""
    done
    [ -n "${entry[Publisher]-}" ] || fail "$when: Publisher in $uninstall_key"
    # The size of the installed files in KB, within 5 %.
    size=$(find "$program_dir" -type f -printf '%s\n' | awk '{ total += $1 } END { print int(total / 1024) }')
    local estimated=${entry[EstimatedSize]:-0}
    [ $((estimated * 20)) -ge $((size * 19)) ] && [ $((estimated * 20)) -le $((size * 21)) ] ||
        fail "$when: EstimatedSize is ${entry[EstimatedSize]:-none} KB, the files take $size KB"
    pass "$when: entry in Apps and features (version ${entry[DisplayVersion]}, ${entry[EstimatedSize]} KB)"

    # The installed program starts: all the DLLs it needs are there and load.
    local output
    output=$(cd /tmp && timeout 120 "$wine" "$program_dir/izvestai-cli.exe" --help 2>&1) ||
        fail "$when: izvestai-cli.exe --help ended with status $? ($output)"
    [ -n "$output" ] || fail "$when: izvestai-cli.exe --help printed nothing"
    pass "$when: izvestai-cli.exe --help runs"
}

run_setup() {
    local status=0
    timeout 300 "$wine" "$setup" /S || status=$?
    wait_for_wine
    [ "$status" = 0 ] || fail "$1: $setup /S ended with status $status (124: still running after 300 s)"
    pass "$1: $(basename "$setup") /S"
}

case "$cmd" in
install)
    command -v wrestool >/dev/null || fail "wrestool not found (apt-get install icoutils)"
    expected_version=$(setup_version "$setup")
    [ -n "$expected_version" ] || fail "no ProductVersion in the version resource of $setup"

    config_before=
    [ -f "$config_file" ] && config_before=$(sha256sum <"$config_file")
    run_setup "install"
    if [ -n "$config_before" ]; then
        [ "$(sha256sum <"$config_file")" = "$config_before" ] ||
            fail "install: C:\\rovelplus\\rovelplus.ini was changed"
        pass "install: the existing C:\\rovelplus\\rovelplus.ini is unchanged"
    else
        [ -f "$config_file" ] && cmp -s "$config_file" "$program_dir/rovelplus.ini.example" ||
            fail "install: C:\\rovelplus\\rovelplus.ini made from rovelplus.ini.example"
        pass "install: C:\\rovelplus\\rovelplus.ini made from rovelplus.ini.example"
        # Edited as a practice would, so that the upgrade must keep it.
        printf '[server]\r\nIP=10.20.30.40\r\n; test content %s\r\n' "$(date +%s%N)" >"$config_file"
        config_before=$(sha256sum <"$config_file")
    fi
    check_installation "install"
    installed_list=$(cd "$program_dir" && find . | LC_ALL=C sort)

    run_setup "upgrade"
    [ "$(sha256sum <"$config_file")" = "$config_before" ] || fail "upgrade: C:\\rovelplus\\rovelplus.ini was changed"
    pass "upgrade: C:\\rovelplus\\rovelplus.ini is unchanged"
    check_installation "upgrade"
    # The same files as after the first install: the upgrade left nothing of its own behind and
    # lost nothing when it removed the earlier installation.
    [ "$(cd "$program_dir" && find . | LC_ALL=C sort)" = "$installed_list" ] ||
        fail "upgrade: the program folder differs from the first install's: $(diff <(echo "$installed_list") \
            <(cd "$program_dir" && find . | LC_ALL=C sort) | grep '^[<>]' | head -5 | tr '\n' ' ')"
    pass "upgrade: one installation, the same files"
    ;;

uninstall)
    read_entry || fail "uninstall: no entry $uninstall_key to uninstall"
    command_line=${entry[QuietUninstallString]:-${entry[UninstallString]-} /S}
    [[ "$command_line" =~ ^\"([^\"]+)\"\ *(.*)$ ]] || fail "uninstall: cannot read the uninstall command $command_line"
    uninstaller=${BASH_REMATCH[1]}
    read -r -a arguments <<<"${BASH_REMATCH[2]}"
    [[ " ${arguments[*]} " == *" /S "* ]] || arguments+=(/S)
    installed=$program_dir
    [ -z "${entry[InstallLocation]-}" ] || installed=$(unix_path "${entry[InstallLocation]}")

    # The users' data and the configuration file, as the uninstaller must leave them.
    mkdir -p "$user_data"
    [ -e "$user_data/register.sqlite" ] || printf 'SQLite format 3\0 test register\n' >"$user_data/register.sqlite"
    [ -e "$user_data/izvestai.ini" ] || printf '[window]\r\ngeometry=test\r\n' >"$user_data/izvestai.ini"
    data_before=$(fingerprint "$user_data")
    config_before=
    [ -f "$config_file" ] && config_before=$(sha256sum <"$config_file")

    # The uninstaller copies itself to TEMP, starts the copy and ends at once: waiting for all
    # of Wine's processes to end waits for the copy too.
    status=0
    timeout 300 "$wine" "$uninstaller" "${arguments[@]}" || status=$?
    wait_for_wine
    [ "$status" = 0 ] || fail "uninstall: $command_line ended with status $status"
    pass "uninstall: $command_line"

    for _ in $(seq 30); do [ -e "$installed" ] || break; sleep 1; done
    [ ! -e "$installed" ] ||
        fail "uninstall: $installed is still there: $(cd "$installed" && find . | head -5 | tr '\n' ' ')"
    pass "uninstall: program folder removed"
    [ ! -e "$start_menu" ] || fail "uninstall: Start-menu folder $start_menu is still there"
    pass "uninstall: Start-menu shortcuts removed"
    ! read_entry || fail "uninstall: $uninstall_key is still there"
    pass "uninstall: entry in Apps and features removed"
    if [ -n "$config_before" ]; then
        [ -f "$config_file" ] && [ "$(sha256sum <"$config_file")" = "$config_before" ] ||
            fail "uninstall: C:\\rovelplus\\rovelplus.ini was changed or removed"
        pass "uninstall: C:\\rovelplus\\rovelplus.ini is unchanged"
    fi
    [ "$(fingerprint "$user_data")" = "$data_before" ] || fail "uninstall: %APPDATA%\\izvestai was changed"
    pass "uninstall: %APPDATA%\\izvestai (register.sqlite, izvestai.ini) unchanged"
    ;;
esac
