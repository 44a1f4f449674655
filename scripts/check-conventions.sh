#!/usr/bin/env bash
# The house rules a reviewer would otherwise have to remember, checked over
# src/ by grep. Each rule has a short allow-list, one reason per entry.
#   lower-layers-without-scene  model, store and native include no widget or
#                               scene header, neither Qt's nor ours
#   timers-in-frame-clock       no raw Qt timer outside the frame clock
#   writes-through-atomic-file  no file written over but through AtomicFile
#   results-not-bool-and-text   no bool f(..., QString* why): a Result instead
# Run all, or name the rules to run. Exits 1 on the first rule broken.
set -euo pipefail
cd "$(dirname "$0")/.."

sources() { # the C++ files under the given folders, one a line
    find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort
}

report() { # rule, what it asks, offending lines
    if [ -n "$3" ]; then
        echo "$1: $2:" >&2
        echo "$3" >&2
        exit 1
    fi
    echo "$1: ok"
}

# Qt's widget and scene headers (QtWidgets, its Svg and OpenGL kin, Qt Quick).
QT_SCENE='#[[:space:]]*include[[:space:]]*[<"](Qt(Widgets|SvgWidgets|OpenGLWidgets|Quick[[:alnum:]]*)([/>"])|Q(Graphics[[:alnum:]]*|[[:alnum:]]*Widget[[:alnum:]]*|Application|Style|StyleOption[[:alnum:]]*|StyleFactory|StylePainter|StyledItemDelegate|CommonStyle|ProxyStyle|Layout|[VH]?BoxLayout|GridLayout|FormLayout|StackedLayout|[[:alnum:]]*Button|Label|LineEdit|TextEdit|PlainTextEdit|ComboBox|CheckBox|Dialog|FileDialog|MessageBox|Menu|MenuBar|MainWindow|ScrollArea|ScrollBar|Scroller|Splitter|Slider|SpinBox|ProgressBar|Frame|ToolTip|Completer|Quick[[:alnum:]]*)[>"])'

lower_layers_without_scene() {
    # Our headers that make a widget or scene include, directly or through
    # another of ours, found until no new one turns up.
    local scene found pattern
    scene=$(grep -rlE "$QT_SCENE" src --include='*.h' | LC_ALL=C sort || true)
    while :; do
        pattern=$(echo "$scene" | sed -n 's|^src/\(.*\)$|\1|p' | sed 's/[.]/[.]/g' | paste -sd'|')
        [ -n "$pattern" ] || break
        found=$( (echo "$scene"; grep -rlE "#[[:space:]]*include[[:space:]]*\"($pattern)\"" src \
            --include='*.h' || true) | LC_ALL=C sort -u)
        [ "$found" = "$scene" ] && break
        scene=$found
    done
    # A header of the checked folders is reported where it makes the include,
    # not again in every file that includes it.
    pattern=$(echo "$scene" | grep -vE '^src/(model|store|native)/' |
        sed -n 's|^src/\(.*\)$|\1|p' | sed 's/[.]/[.]/g' | paste -sd'|')
    local includes=$QT_SCENE
    [ -z "$pattern" ] || includes="$includes|#[[:space:]]*include[[:space:]]*\"($pattern)\""
    report lower-layers-without-scene \
        "src/model, src/store and src/native include no widget or scene header (Qt's or one of ours that pulls one in)" \
        "$(sources src/model src/store src/native | xargs grep -HnE "$includes" || true)"
}

timers_in_frame_clock() {
    # The frame clock owns the only timers; everything else asks it
    # (FrameClock, ClockTimer), so tests can drive time and a view that goes
    # away takes its waits with it. QElapsedTimer and QDeadlineTimer only
    # measure time and are not timers.
    report timers-in-frame-clock \
        "no raw Qt timer (QTimer, QBasicTimer, startTimer/timerEvent, QTimeLine, Qt animations) outside src/platform/FrameClock; use FrameClock or ClockTimer" \
        "$(sources src | xargs grep -HnE '\bQ(Timer|BasicTimer|ChronoTimer|TimeLine|TimerEvent)\b|\b(startTimer|killTimer|timerEvent)[[:space:]]*\(|\bQ(Property|Variant|Abstract|Sequential|Parallel|Pause)Animation\b|\bQAnimationGroup\b' |
            grep -vE '^src/platform/FrameClock\.(cpp|h):' || true)"
}

writes_through_atomic_file() {
    # The ways a file's bytes are put on the disk by name: QSaveFile, a file
    # opened for writing (a file opened NewOnly is brand new, so it writes
    # over nothing), a rename or copy that replaces its target
    # (QFile::rename and QFile::copy refuse to and are not counted), a
    # library writing a file by its name, and a file removed and then
    # written again under its name.
    local writes
    writes=$(sources src | xargs grep -HnE '\bQSaveFile\b|\b(QIODevice|QIODeviceBase|QFile|QFileDevice)::(WriteOnly|ReadWrite|Append|Truncate)\b|(\bfilesystem::|\bfs::)(rename|copy|copy_file)[[:space:]]*\(|(\bstd::|(^|[^[:alnum:]_:>.])::)rename[[:space:]]*\(|\brenameat2?[[:space:]]*\(|\bHPDF_SaveToFile[[:space:]]*\(|\bzip_open[[:space:]]*\(.*ZIP_(CREATE|TRUNCATE)|\bfopen[[:space:]]*\([^)]*"[wa+]|\bstd::o?fstream\b' |
        grep -vE 'QIODevice::NewOnly' || true)
    local removed
    # shellcheck disable=SC2016 # awk's own fields
    removed=$(sources src | xargs awk '
        FNR == 1 { pending = ""; left = 0 }
        left > 0 && pending != "" && /(copy|open|rename|write)[[:space:]]*\(/ && index($0, pending) {
            print FILENAME ":" FNR ":" $0 "   (removed at line " at ", then written)"
            left = 0
        }
        { left-- }
        match($0, /QFile::remove\(([^()]|\([^()]*\))+\)/) {
            pending = substr($0, RSTART + 14, RLENGTH - 15); at = FNR; left = 3
        }' || true)
    # Allowed, each for its reason:
    # - AtomicFile is the one place that writes over a file.
    # - A QBuffer is in memory, not a file.
    # - The PDF and PPTX libraries fill the new file AtomicFile::reserveBeside
    #   made; AtomicFile::replace puts it over the target.
    # - A package and a theme unpack into a new staging folder; each file,
    #   complete there, is then renamed into the working or theme folder,
    #   which holds our unpacked copy, never the user's own file.
    report writes-through-atomic-file \
        "files are written over only through AtomicFile (src/platform/AtomicFile.h)" \
        "$(printf '%s\n%s\n' "$writes" "$removed" | grep -v '^$' |
            grep -vE '^src/platform/AtomicFile\.(cpp|h):' |
            grep -vE '^[^:]+:[0-9]+:.*\b[[:alnum:]_]*[bB]uffer\.open\(QIODevice::WriteOnly\)' |
            grep -vE '^src/export/PdfExport\.cpp:[0-9]+:.*HPDF_SaveToFile\(doc, name\.constData\(\)\)' |
            grep -vE '^src/export/ImageExportManager\.cpp:[0-9]+:.*zip_open\(QFile::encodeName\(path\)' |
            grep -vE '^src/store/package/PackageZip\.cpp:[0-9]+:.*(out\.open\(QIODevice::WriteOnly \| QIODevice::Truncate\)|fs::rename\(QFile::encodeName\(staging)' |
            grep -vE '^src/themes/ThemeBundle\.cpp:[0-9]+:.*fs::rename\(QFile::encodeName\(from' || true)"
}

results_not_bool_and_text() {
    # A whole signature, across its lines, with comments taken out.
    # shellcheck disable=SC2016 # perl's own variables
    report results-not-bool-and-text \
        "no bool f(..., QString* why): return Result<T> (src/platform/Result.h), Result<void> where there is no value" \
        "$(sources src | xargs perl -e '
            undef $/;
            for my $f (@ARGV) {
                open my $in, "<", $f or next;
                my $text = <$in>;
                $text =~ s{//[^\n]*}{}g;
                $text =~ s{/\*.*?\*/}{ (my $kept = $&) =~ s/[^\n]//g; $kept }gse;
                while ($text =~ /\bbool\s+(?:[\w~]+\s*::\s*)*\w+\s*\(((?:[^()]|\((?:[^()]|\([^()]*\))*\))*)\)/g) {
                    my ($start, $end, $params) = ($-[0], $+[0], $1);
                    next unless $params =~ /\bQString\s*\*/;
                    my $line = 1 + (substr($text, 0, $start) =~ tr/\n//);
                    (my $signature = substr($text, $start, $end - $start)) =~ s/\s+/ /g;
                    print "$f:$line: $signature\n";
                }
            }' || true)"
}

rules=("$@")
[ ${#rules[@]} -gt 0 ] || rules=(lower-layers-without-scene timers-in-frame-clock
    writes-through-atomic-file results-not-bool-and-text)
for rule in "${rules[@]}"; do
    case "$rule" in
    lower-layers-without-scene) lower_layers_without_scene ;;
    timers-in-frame-clock) timers_in_frame_clock ;;
    writes-through-atomic-file) writes_through_atomic_file ;;
    results-not-bool-and-text) results_not_bool_and_text ;;
    *)
        echo "check-conventions: no rule named $rule" >&2
        exit 2
        ;;
    esac
done
