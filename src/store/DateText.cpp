/*
 * Turns a moment into fixed English text in the local time zone and reads such text back as a
 * moment that keeps the offset written in it. Both directions use one month table, whose order
 * gives the month number, and neither asks the user's locale.
 */
#include "store/DateText.h"

#include <QRegularExpression>
#include <cstdlib>

namespace zorv {

namespace {
const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
} // namespace

QString DateText::format(const QDateTime& moment) {
    const QDateTime local = moment.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    const int offset = local.offsetFromUtc();
    // The sign is written separately, so the division works on a positive number: an offset of
    // -12600 seconds gives 210 minutes and prints as -0330.
    const int minutes = std::abs(offset) / 60;
    return QStringLiteral("%1 %2 %3 %4:%5:%6 GMT%7%8%9 %10")
        .arg(QLatin1String(kDays[date.dayOfWeek() - 1]), QLatin1String(kMonths[date.month() - 1]))
        .arg(date.day())
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

std::optional<QDateTime> DateText::parse(const QString& text) {
    static const QRegularExpression form(QStringLiteral(
        R"(^([A-Z][a-z]{2}) ([A-Z][a-z]{2}) (\d{1,2}) (\d{2}):(\d{2}):(\d{2}) GMT([+-])(\d{2})(\d{2}) (\d{4})$)"));
    // The weekday only has to have the shape of one; the date comes from the other fields.
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Stays 0 for an unknown month name, which the check below turns into none.
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (m.captured(2) == QLatin1String(kMonths[i]))
            month = i + 1;
    const QDate date(m.captured(10).toInt(), month, m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (month == 0 || !date.isValid() || !time.isValid())
        return std::nullopt;
    // Seconds, as QDateTime wants them: "-0800" gives (8 * 60 + 0) * 60 = 28800, then -28800.
    int offset = (m.captured(8).toInt() * 60 + m.captured(9).toInt()) * 60;
    if (m.captured(7) == QLatin1String("-"))
        offset = -offset;
    return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

} // namespace zorv
