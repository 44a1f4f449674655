#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace zorv {

// The default text form of a local date and its parser, as the local
// document list writes it: "Tue Feb 1 00:00:00 GMT-0800 2005" (English
// weekday and month, day without leading zero, 24-hour time, the local
// offset from UTC, the year). Independent of the user's locale.
class DateText {
public:
    static QString format(const QDateTime& moment);
    // The moment the text names; none for text of another form.
    static std::optional<QDateTime> parse(const QString& text);
};

} // namespace zorv
