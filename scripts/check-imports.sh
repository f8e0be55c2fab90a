#!/usr/bin/env bash
# The release program must start on Windows 7 SP1 and later. Windows refuses to start a program
# that imports a DLL or a function the system lacks, so this reads the import tables of the
# release files with objdump and fails, naming each one, on any import that
# packaging/win7-imports.txt does not list as present on Windows 7 SP1.
#
#   scripts/check-imports.sh [FILE...]     checks the files (by default the 32-bit release
#                                          program and the stand-in library beside it)
#   scripts/check-imports.sh --list FILE... prints the imports of the files as list lines
#   scripts/check-imports.sh --self-test    checks this checker against made-up objdump output
#
# OBJDUMP names the objdump to use; any binutils objdump that reads PE files will do.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
allowlist="$root/packaging/win7-imports.txt"
default_files=("$root/build/windows-x86/bin/VelmoraLauncher.exe"
               "$root/build/windows-x86/bin/ext/VelmoraDLL.dll")
# Windows 7 is Windows NT 6.1: a program asking for a newer subsystem version does not start.
max_subsystem_major=6
max_subsystem_minor=1

find_objdump() {
    local candidate
    # The x86_64 one reads 32-bit and 64-bit PE files alike; the i686 one only 32-bit files.
    for candidate in "${OBJDUMP:-}" x86_64-w64-mingw32-objdump objdump i686-w64-mingw32-objdump; do
        if [ -n "$candidate" ] && command -v "$candidate" >/dev/null; then
            echo "$candidate"
            return 0
        fi
    done
    echo "No objdump found: install binutils-mingw-w64-x86-64 (or binutils) or set OBJDUMP." >&2
    return 2
}

# Reads `objdump -p` output and prints what the check needs, one fact a line:
#   subsystem MAJOR.MINOR | delay RVA | imports RVA | import DLL FUNCTION (#N for an ordinal)
parse_dump() {
    awk '
        /^MajorSubsystemVersion/ { major = $2 }
        /^MinorSubsystemVersion/ { minor = $2 }
        /^Entry [0-9a-f] [0-9a-f]+ [0-9a-f]+ Import Directory/ { print "imports", $3 }
        /^Entry [0-9a-f] [0-9a-f]+ [0-9a-f]+ Delay Import Directory/ { print "delay", $3 }
        /^The Import Tables/ { in_imports = 1; dll = ""; next }
        /^The (Export|Delay Import) Tables|^PE File Base Relocations|^The .* Section/ {
            in_imports = 0
        }
        in_imports && /^\tDLL Name: / { dll = $3; next }
        in_imports && dll != "" && /^\t[0-9a-f]+\t/ {
            # vma, hint (or ordinal), name; an import by ordinal has the name <none>
            if ($3 == "<none>") print "import", dll, "#" $2
            else print "import", dll, $3
            next
        }
        in_imports && /^$/ { dll = "" }
        END { print "subsystem", major "." minor }
    '
}

# DLLs that are never on a stock Windows 7 SP1, whatever the list says: the API sets and the
# Universal C runtime came with Windows 8 and 10 (on Windows 7 only through optional updates).
never_on_windows7() {
    case "${1,,}" in
    api-ms-win-* | ext-ms-*)
        echo "an API set DLL (Windows 8 and later); link against the DLL that implements it"
        ;;
    ucrtbase.dll | vcruntime*.dll | msvcp1[4-9]*.dll)
        echo "the Universal C runtime (Windows 10; Windows 7 only with an optional update);" \
             "build against msvcrt.dll, as mingw-w64's default runtime does"
        ;;
    *) return 1 ;;
    esac
}

# Prints the list's entries, DLL names lower-cased; fails on a line of any other form.
read_allowlist() {
    local list=$1 line dll number=0 bad=0
    if [ ! -r "$list" ]; then
        echo "The import list $list cannot be read." >&2
        return 2
    fi
    while IFS= read -r line || [ -n "$line" ]; do
        number=$((number + 1))
        line=${line%%#\ *}
        line=${line%"${line##*[![:space:]]}"}
        [ -z "$line" ] || [ "${line:0:1}" = "#" ] && continue
        if [[ ! $line =~ ^[A-Za-z0-9_.-]+\.[Dd][Ll][Ll]!(#[0-9]+|[A-Za-z_?@$][A-Za-z0-9_?@$]*)$ ]]; then
            echo "$list:$number: not of the form DLL!Function (or DLL!#ordinal): $line" >&2
            bad=1
            continue
        fi
        dll=${line%%!*}
        echo "${dll,,}!${line#*!}"
    done <"$list"
    [ $bad -eq 0 ] || return 2
}

# check_dump NAME LIST: checks the objdump output on stdin of the file NAME against the list.
# Prints every offender to stderr; returns 1 if there is any.
check_dump() {
    local name=$1 list=$2 facts allowed offenders=0 kind a b dll entry why where
    facts=$(parse_dump)
    allowed=$(read_allowlist "$list") || return 2
    local -A known=()
    while IFS= read -r entry; do
        [ -n "$entry" ] && known[$entry]=1
    done <<<"$allowed"
    local imported=0 import_rva=""
    while read -r kind a b; do
        case $kind in
        subsystem)
            local major=${a%%.*} minor=${a#*.}
            if [ -z "$major" ] || [ -z "$minor" ]; then
                echo "$name: no subsystem version in the objdump output; is it a PE file?" >&2
                offenders=$((offenders + 1))
            elif [ "$major" -gt $max_subsystem_major ] ||
                { [ "$major" -eq $max_subsystem_major ] && [ "$minor" -gt $max_subsystem_minor ]; }; then
                echo "$name: asks for subsystem version $major.$minor; Windows 7 starts programs" \
                     "up to 6.1. Link with -Wl,--major-subsystem-version,6" \
                     "-Wl,--minor-subsystem-version,1 (or lower)." >&2
                offenders=$((offenders + 1))
            fi
            ;;
        delay)
            if [ "$((16#$a))" -ne 0 ]; then
                echo "$name: has delay-loaded imports, which objdump does not list and this check" \
                     "cannot see; load those functions with GetProcAddress instead." >&2
                offenders=$((offenders + 1))
            fi
            ;;
        imports) import_rva=$a ;;
        import)
            imported=$((imported + 1))
            dll=${a,,}
            if why=$(never_on_windows7 "$dll"); then
                echo "$name: imports $a!$b: $a is $why." >&2
                offenders=$((offenders + 1))
            elif [ -z "${known[$dll!$b]:-}" ]; then
                if [ "$dll" = msvcrt.dll ]; then
                    where="mingw-w64's msvcrt.def.in shows that the msvcrt.dll of Windows 7"
                    where+=" (or older) exports it"
                else
                    where="Microsoft's documentation of $b gives Windows 7 or older as its"
                    where+=" minimum supported client"
                fi
                echo "$name: imports $a!$b, which ${list#"$root"/} does not list as present on" \
                     "Windows 7 SP1. If $where, add the line '$dll!$b' to the list; otherwise" \
                     "look it up at run time with GetProcAddress and do without it where it is" \
                     "missing." >&2
                offenders=$((offenders + 1))
            fi
            ;;
        esac
    done <<<"$facts"
    # A changed objdump format must not pass as "imports nothing".
    if [ -n "$import_rva" ] && [ "$((16#$import_rva))" -ne 0 ] && [ $imported -eq 0 ]; then
        echo "$name: has an import table, but no import could be read from the objdump output." >&2
        offenders=$((offenders + 1))
    fi
    [ $offenders -eq 0 ] || return 1
}

check_files() {
    local objdump status=0 file dump
    objdump=$(find_objdump) || return 2
    for file in "$@"; do
        if [ ! -f "$file" ]; then
            echo "$file does not exist: build it first (cmake --build --preset windows-x86)." >&2
            status=2
            continue
        fi
        if ! dump=$("$objdump" -p "$file" 2>&1); then
            echo "$objdump cannot read $file: $dump" >&2
            status=2
            continue
        fi
        local result=0
        check_dump "${file#"$root"/}" "$allowlist" <<<"$dump" || result=$?
        if [ $result -eq 0 ]; then
            echo "${file#"$root"/}: every import is present on Windows 7 SP1"
        elif [ $status -eq 0 ]; then
            status=$result
        fi
    done
    return $status
}

list_imports() {
    local objdump file
    objdump=$(find_objdump) || return 2
    for file in "$@"; do
        "$objdump" -p "$file" | parse_dump | awk '$1 == "import" { print tolower($2) "!" $3 }'
    done | sort -u
}

# Made-up objdump listings, each with what the check must say about it.
self_test() {
    local failures=0
    work=$(mktemp -d) # global: the trap runs when the script ends
    trap 'rm -rf "$work"' EXIT
    cat >"$work/list.txt" <<'EOF'
# A list for the self-test.
kernel32.dll!CreateFileW
kernel32.dll!GetLastError
user32.dll!MessageBoxW
comctl32.dll!#345
api-ms-win-crt-runtime-l1-1-0.dll!_initterm
ucrtbase.dll!malloc
EOF
    dump() { # dump SUBSYSTEM DELAY_RVA IMPORT_RVA then DLL:FUNCTION... (FUNCTION #N: ordinal)
        local subsystem=$1 delay=$2 imports=$3 entry dll="" vma=4096
        shift 3
        printf 'MajorSubsystemVersion\t%s\nMinorSubsystemVersion\t%s\n\n' \
            "${subsystem%.*}" "${subsystem#*.}"
        printf 'Entry 1 %s 000000a0 Import Directory [parts of .idata]\n' "$imports"
        printf 'Entry d %s 00000000 Delay Import Directory\n\n' "$delay"
        printf 'The Import Tables (interpreted .idata section contents)\n'
        for entry in "$@"; do
            if [ "${entry%%:*}" != "$dll" ]; then
                dll=${entry%%:*}
                printf '\n\tDLL Name: %s\n\tvma:  Hint/Ord Member-Name Bound-To\n' "$dll"
            fi
            vma=$((vma + 16))
            case ${entry#*:} in
            \#*) printf '\t%x\t %4d  <none>\n' "$vma" "${entry#*:#}" ;;
            *) printf '\t%x\t %4d  %s\n' "$vma" 17 "${entry#*:}" ;;
            esac
        done
        printf '\n\nPE File Base Relocations (interpreted .reloc section contents)\n'
    }
    # name | expected status | words the messages must hold (| separated) | dump arguments
    local cases=(
        "allowed only|0||4.0 00000000 00053000 KERNEL32.dll:CreateFileW KERNEL32.dll:GetLastError USER32.dll:MessageBoxW"
        "DLL names in any case|0||6.1 00000000 00053000 kernel32.DLL:CreateFileW"
        "import by a listed ordinal|0||6.0 00000000 00053000 COMCTL32.dll:#345"
        "a Windows 8 function|1|KERNEL32.dll!GetSystemTimePreciseAsFileTime|minimum supported client|GetProcAddress|4.0 00000000 00053000 KERNEL32.dll:CreateFileW KERNEL32.dll:GetSystemTimePreciseAsFileTime"
        "a Windows 10 function|1|USER32.dll!GetDpiForWindow|4.0 00000000 00053000 USER32.dll:MessageBoxW USER32.dll:GetDpiForWindow"
        "function names keep their case|1|KERNEL32.dll!createfilew|4.0 00000000 00053000 KERNEL32.dll:createfilew"
        "an unlisted ordinal|1|COMCTL32.dll!#17|4.0 00000000 00053000 COMCTL32.dll:#17"
        "an API set, even when listed|1|api-ms-win-crt-runtime-l1-1-0.dll!_initterm|API set|4.0 00000000 00053000 api-ms-win-crt-runtime-l1-1-0.dll:_initterm"
        "the Universal C runtime, even when listed|1|ucrtbase.dll!malloc|Universal C runtime|4.0 00000000 00053000 ucrtbase.dll:malloc"
        "every offender named|1|KERNEL32.dll!GetSystemTimePreciseAsFileTime|USER32.dll!GetDpiForWindow|ucrtbase.dll!free|4.0 00000000 00053000 KERNEL32.dll:GetSystemTimePreciseAsFileTime USER32.dll:GetDpiForWindow ucrtbase.dll:free"
        "a newer subsystem version|1|subsystem version 10.0|10.0 00000000 00053000 KERNEL32.dll:CreateFileW"
        "delay-loaded imports|1|delay-loaded|4.0 00054000 00053000 KERNEL32.dll:CreateFileW"
        "an import table objdump did not list|1|no import could be read|4.0 00000000 00053000"
    )
    local case name expected args status output word fields
    for case in "${cases[@]}"; do
        IFS='|' read -r -a fields <<<"$case"
        name=${fields[0]}
        expected=${fields[1]}
        args=${fields[${#fields[@]} - 1]}
        # shellcheck disable=SC2086 # the dump arguments are words
        dump $args >"$work/dump.txt"
        status=0
        output=$(check_dump "case.exe" "$work/list.txt" <"$work/dump.txt" 2>&1) || status=$?
        if [ "$status" -ne "$expected" ]; then
            echo "self-test '$name': status $status, expected $expected. Output: $output" >&2
            failures=$((failures + 1))
        fi
        for word in "${fields[@]:2:${#fields[@]}-3}"; do
            if [ -n "$word" ] && [[ $output != *"$word"* ]]; then
                echo "self-test '$name': the output does not name '$word'. Output: $output" >&2
                failures=$((failures + 1))
            fi
        done
    done
    # The committed list itself must read cleanly and must not hold what Windows 7 never has.
    local entry entries
    if ! entries=$(read_allowlist "$allowlist"); then
        failures=$((failures + 1))
    else
        while IFS= read -r entry; do
            if never_on_windows7 "${entry%%!*}" >/dev/null; then
                echo "self-test: ${allowlist#"$root"/} lists $entry, never on Windows 7 SP1." >&2
                failures=$((failures + 1))
            fi
        done <<<"$entries"
    fi
    if [ $failures -ne 0 ]; then
        echo "check-imports self-test: $failures failure(s)" >&2
        return 1
    fi
    echo "check-imports self-test: ${#cases[@]} cases passed"
}

case "${1:-}" in
--self-test) self_test ;;
--list)
    shift
    list_imports "$@"
    ;;
-h | --help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' ;;
*)
    if [ $# -eq 0 ]; then
        set -- "${default_files[@]}"
    fi
    check_files "$@"
    ;;
esac
