#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace zorv {

// The font families a theme may name, each with the stem of its font module
// ("Walkway SemiBold" -> "WalkwaySemiBold"). Names are matched exactly, blanks
// and letter case included.
class FontFamilyTable {
public:
    struct Family {
        QString family;
        QString stem;
        bool bold = false; // registered in bold style
    };

    static const QList<Family>& families();
    static std::optional<Family> find(const QString& family);
    // The family without white space: the module's class name and file stem.
    static QString stemOf(const QString& family);
    // Letters and digits only.
    static bool isValidStem(const QString& stem);
};

} // namespace zorv
