#!/usr/bin/env bash
# Each house rule of scripts/check-conventions.sh fails on a line planted in a
# copy of the tree, naming the rule and the line, and passes on the tree as
# it is.
set -euo pipefail
SOURCE="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

failures=0
check() { # rule, file, lines to append, the line reported (from the end: 0 = last)
    local rule=$1 file=$2 lines=$3 back=$4
    rm -rf "$WORK/tree" && mkdir -p "$WORK/tree" && cp -r "$SOURCE/src" "$SOURCE/scripts" "$WORK/tree/"
    printf '%s\n' "$lines" >>"$WORK/tree/$file"
    local line=$(($(wc -l <"$WORK/tree/$file") - back)) out status=0
    out=$("$WORK/tree/scripts/check-conventions.sh" "$rule" 2>&1) || status=$?
    if [ "$status" -ne 1 ] || ! grep -q "^$rule: " <<<"$out" || ! grep -q "^$file:$line:" <<<"$out"; then
        echo "FAIL: $rule did not report $file:$line (exit $status):"
        echo "$out"
        failures=$((failures + 1))
    fi
}

check lower-layers-without-scene src/model/DataHelper.cpp '#include <QGraphicsItem>' 0
check lower-layers-without-scene src/store/ResourceVersionUpdate.cpp '#include <QtWidgets/QLabel>' 0
# Ours, pulling one in through another of ours: UIButton.h -> UIView.h -> QGraphicsObject.
check lower-layers-without-scene src/native/ZorvMail.cpp '#include "ui/UIButton.h"' 0
check timers-in-frame-clock src/editor/EditorTopMenu.cpp 'void later() { QTimer::singleShot(0, [] {}); }' 0
check timers-in-frame-clock src/ui/UIView.cpp 'int tick(QObject* o) { return o->startTimer(16); }' 0
check writes-through-atomic-file src/model/AppSettings.cpp \
    'bool put(QFile& f) { return f.open(QIODevice::WriteOnly | QIODevice::Truncate); }' 0
check writes-through-atomic-file src/export/ZorvExport.cpp \
    'void over(const QString& a, const QString& b) { std::filesystem::rename(a.toStdString(), b.toStdString()); }' 0
check writes-through-atomic-file src/themes/ThemeList.cpp "$(printf '%s\n' \
    'void over(const QString& from, const QString& to) {' '    QFile::remove(to);' \
    '    QFile::copy(from, to);' '}')" 1
check results-not-bool-and-text src/export/ZorvExport.cpp "$(printf '%s\n' \
    'bool copyOut(const QString& path, // where it goes' '             QString* why) { return false; }')" 1

out=$("$SOURCE/scripts/check-conventions.sh" 2>&1) || {
    echo "FAIL: the tree itself breaks a rule:"
    echo "$out"
    failures=$((failures + 1))
}
[ "$failures" -eq 0 ] || exit 1
echo "every rule caught its planted line; the tree keeps them all"
