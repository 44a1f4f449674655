#pragma once

#include <QDomElement>
#include <QString>
#include <optional>

namespace zorv {

// One theme of the installed list or the server's catalogue: a `theme`
// element whose attributes name the theme, its folder and the numbers the
// engine plays it by. The element itself is kept so it can be copied whole.
struct ThemeEntry {
    QString name;
    QString description;
    QString module;
    QString id;
    QString type;
    QString subType;
    int slideCount = 0;
    int loopStart = 0;
    int loopEnd = 0;
    int end = 0;
    bool purchased = false;
    bool bundle = false;
    QString themeBgColor;
    QDomElement element;

    static const QString TYPE_MODULER;        // "Moduler"
    static const QString TYPE_SEQUENCE_PAUSE; // "SequencePause"

    // None unless the element is a `theme` whose module is letters and digits.
    static std::optional<ThemeEntry> fromElement(const QDomElement& element);
    // A module name that may become a folder name: ASCII letters and digits only.
    static bool isValidModuleName(const QString& module);
};

} // namespace zorv
