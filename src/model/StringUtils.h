#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zorv {

class StringUtils {
public:
    inline static const QStringList monthArray = {
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};

    // The server's last-modified date (GMT, e.g. "Jan 5, 2013 10:30 PM") as a
    // short relative text ("Now", "5 mins ago", "3 hrs"). "" for a text that
    // names no usable moment. nowMs (ms since 1970) defaults to the clock.
    static QString formatGMTTime(const QString& serverDate,
                                 std::optional<qint64> nowMs = std::nullopt);
    // The moment the server text names, in ms since 1970 UTC; none when unusable.
    static std::optional<qint64> parseGMTTime(const QString& serverDate);
};

} // namespace zorv
