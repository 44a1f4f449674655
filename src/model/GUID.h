#pragma once

#include <QString>

namespace zorv {

// Unique ids naming imported pictures: "_QVRN_" and 26 lower-case hex digits.
class GUID {
public:
    static QString create();
    inline static const QString PREFIX = QStringLiteral("_QVRN_");

private:
    inline static quint64 s_counter = 0;
};

} // namespace zorv
