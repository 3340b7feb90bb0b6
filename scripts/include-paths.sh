#!/usr/bin/env bash
# Checks the includes of the sources (.cpp and .h of the folders that hold a
# CMakeLists.txt) of the tree given as the first argument (default: this
# script's tree):
# - every #include "..." names its file from the top of the tree
#   ("main/Kelpa.h", "tests/main/RunFixture.h"), or is the file's own moc
#   output ("test_pump.moc" in test_pump.cpp). The compiler looks beside the
#   including file before the include roots, so an include without its folder
#   ("Kelpa.h") would reach a header of its folder that the library's layer
#   does not offer;
# - the sources without widgets include no Qt header but Qt Core's (and, in
#   tests, QtTest's): neither <QtGui/QColor> nor <QColor>, outside a block
#   for a build with Gui (#ifdef QT_WIDGETS_LIB). A header-only Gui
#   function (qRed) links against Qt Core alone, so the link of the libraries
#   without widgets would not see it. Those sources are the ones CMake gives
#   to the libraries linked in core_libraries_link (tests/CMakeLists.txt) and
#   to the *_core libraries, to the CORE tests and to the fuzz targets.
# Prints each offending include with its file and line; fails when there is
# one.
set -euo pipefail

root="$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)"
cd "$root"

folders=()
for list in */CMakeLists.txt; do
    folders+=("${list%/CMakeLists.txt}")
done

# The folder of Qt's headers, to tell a bare <QColor> from a Core header.
qt_headers="$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || true)"

# core_sources: the sources without widgets, one path from the top a line.
core_sources() {
    local libraries
    libraries="$(sed -n '/^foreach(library /,/)/p' tests/CMakeLists.txt 2>/dev/null |
        tr -s ' \n()' '\n' | grep -v -x -E 'foreach|library|' || true)"
    find "${folders[@]}" -name CMakeLists.txt -print0 | sort -z |
        while IFS= read -r -d '' list; do
            (sed 's/#.*//' "$list" | tr '\n' ' ' | grep -o -E \
                '(add_library|target_sources|kelpa_add_test|kelpa_add_fuzz)\([^)]*\)' || true) |
                while read -r call; do
                    local words
                    read -r -a words <<<"${call//[()]/ }"
                    local kind="${words[0]}" name="${words[1]}" core=0
                    case "$kind" in
                        kelpa_add_fuzz) core=1 ;;
                        kelpa_add_test) [[ " ${words[*]} " == *" CORE "* ]] && core=1 ;;
                        *) [[ "$name" == *_core || $'\n'"$libraries"$'\n' == *$'\n'"$name"$'\n'* ]] && core=1 ;;
                    esac
                    [ "$core" -eq 1 ] || continue
                    local word
                    for word in "${words[@]:2}"; do
                        if [[ "$word" == *.cpp || "$word" == *.h ]]; then
                            echo "${list%/CMakeLists.txt}/$word"
                        fi
                    done
                done
        done | sort -u
}

# qt_header_why NAME FILE: sets why to the reason <NAME> is no header for
# FILE, or empty.
qt_header_why() {
    local name="$1" file="$2" allowed="QtCore"
    why=""
    [[ "$file" == tests/* ]] && allowed="QtCore QtTest"
    local module="${name%%/*}"
    if [[ "$name" == */* && "$module" == Qt* ]]; then
        [[ " $allowed " == *" $module "* ]] || why="a source without widgets includes no $module header"
    elif [[ "$name" == Q* && -n "$qt_headers" && -d "$qt_headers/QtCore" ]]; then
        local found m
        for m in $allowed; do
            [ -e "$qt_headers/$m/$name" ] && return 0
        done
        for found in "$qt_headers"/*/"$name"; do
            [ -e "$found" ] || continue
            module="${found%/*}"
            why="<$name> is ${module##*/}'s; a source without widgets includes Qt Core's alone"
            return 0
        done
    fi
    return 0
}

bad=0
while IFS=: read -r file line text; do
    [[ "$text" =~ \"([^\"]*)\" ]] || continue
    name="${BASH_REMATCH[1]}"
    base="${file##*/}"
    [ "$name" = "${base%.*}.moc" ] && continue
    folder="${file%/*}"
    why=""
    if [[ "/$name/" == *"/../"* || "/$name/" == *"/./"* || "$name" == /* ]]; then
        why="a path from the top of the tree has no \".\", \"..\" or leading \"/\""
    elif [ ! -f "$name" ]; then
        why="no such file from the top of the tree"
        [ -f "$folder/$name" ] && why="$why; write \"$folder/$name\""
    elif [ -e "$folder/$name" ]; then
        why="\"$folder/$name\" beside the file would be taken instead"
    fi
    if [ -n "$why" ]; then
        echo "$file:$line: #include \"$name\": $why"
        bad=1
    fi
done < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
    xargs -0 -r grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"')
[ "$bad" -ne 0 ] && echo "Name every included project file by its path from the top of the tree."

# Prints FILE:LINE:TEXT of each #include <...> that stands outside a block
# compiled only with Gui or Widgets (#ifdef QT_WIDGETS_LIB, QT_GUI_LIB up to its
# #else or #endif). No other condition counts as that guard: one naming the
# macro may still hold whatever else.
unguarded_includes='
    FNR == 1 { depth = 0; guarded = 0 }
    /^[ \t]*#[ \t]*if/ {
        depth++
        if (!guarded && $0 ~ /^[ \t]*#[ \t]*ifdef[ \t]+QT_(WIDGETS|GUI)_LIB[ \t]*$/)
            guarded = depth
    }
    /^[ \t]*#[ \t]*(else|elif)/ { if (guarded == depth) guarded = 0 }
    /^[ \t]*#[ \t]*endif/ { if (guarded == depth) guarded = 0; depth-- }
    /^[ \t]*#[ \t]*include[ \t]*</ { if (!guarded) print FILENAME ":" FNR ":" $0 }'
qt_bad=0
angled='<([^>]*)>'
while IFS=: read -r file line text; do
    [[ "$text" =~ $angled ]] || continue
    qt_header_why "${BASH_REMATCH[1]}" "$file"
    if [ -n "$why" ]; then
        echo "$file:$line: #include <${BASH_REMATCH[1]}>: $why"
        qt_bad=1
    fi
done < <(core_sources | while read -r f; do [ -f "$f" ] && printf '%s\0' "$f"; done |
    xargs -0 -r awk "$unguarded_includes")
[ "$qt_bad" -ne 0 ] && echo "Keep Gui and Widgets in the windows' sources."

exit $((bad | qt_bad))
