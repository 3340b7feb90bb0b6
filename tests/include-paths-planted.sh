#!/usr/bin/env bash
# Plants an include into a copy of the tree's sources, one case a row, and
# checks that scripts/include-paths.sh refuses or accepts it: a Gui or Widgets
# header in a source without widgets (a library's, a CORE test's, a fuzz
# target's) is refused, in a window's source or behind #ifdef QT_WIDGETS_LIB
# it is not, behind another condition naming that macro it is; a project
# include without its folder is refused.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT

# expected outcome | file | lines put above its first line
cases=(
    "refused|transfer/UrlSplit.cpp|#include <QtGui/QColor>"
    "refused|platform/files/Files.cpp|#include <QtWidgets/QWidget>"
    "refused|main/Naming.h|#include <QColor>"
    "refused|tests/main/test_naming.cpp|#include <QtGui/QImage>"
    "refused|tests/fuzz/FuzzUrl.cpp|#include <QWidget>"
    "refused|transfer/UrlSplit.cpp|#include \"UrlSplit.h\""
    "accepted|main/FormKelpa.cpp|#include <QtGui/QColor>"
    "accepted|transfer/UrlSplit.cpp|#include <QtCore/QList>"
    "accepted|tests/main/test_naming.cpp|#include <QtTest/QSignalSpy>"
    "accepted|transfer/UrlSplit.cpp|#ifdef QT_WIDGETS_LIB\n#include <QWidget>\n#endif"
    "refused|transfer/UrlSplit.cpp|#if defined(QT_WIDGETS_LIB) || 1\n#include <QtGui/QColor>\n#endif"
)

cd "$root"
for list in */CMakeLists.txt; do
    find "${list%/CMakeLists.txt}" \( -name CMakeLists.txt -o -name '*.cpp' -o -name '*.h' \) \
        -print0 | xargs -0 cp --parents -t "$copy"
done
cp "$root/scripts/include-paths.sh" "$copy/"

if ! bash "$copy/include-paths.sh" "$copy" >/dev/null; then
    echo "FAIL: the tree as it stands is refused"
    exit 1
fi
failed=0
for row in "${cases[@]}"; do
    IFS='|' read -r expected file lines <<<"$row"
    cp "$copy/$file" "$copy/kept"
    { printf '%b\n' "$lines"; cat "$copy/kept"; } >"$copy/$file"
    outcome=accepted
    bash "$copy/include-paths.sh" "$copy" >/dev/null || outcome=refused
    mv "$copy/kept" "$copy/$file"
    if [ "$outcome" != "$expected" ]; then
        echo "FAIL: $lines in $file: $outcome, expected $expected"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "PASS: ${#cases[@]} planted includes"
exit "$failed"
