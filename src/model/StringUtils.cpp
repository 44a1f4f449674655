/*
 * Turns the server's date text into a moment and the moment into a short relative text.
 * formatGMTTime calls parseGMTTime, which first brings the AM/PM form into a dashed form, then
 * splits it into date and time, checks the pieces and computes milliseconds since 1970. Unusable
 * input travels as an empty optional and ends as an empty text.
 */
#include "model/StringUtils.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace zorv {

namespace {

// Marks "Jan 5, 2013 10:30 PM" up as "Jan-5-2013 10:30:PM".
QString toDashForm(QString text) {
    text.replace(QStringLiteral(", "), QStringLiteral("-"));
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        text[blank] = QLatin1Char('-');
    // The marker is joined to the time because parseGMTTime reads just the first two parts between
    // white space and would otherwise miss it.
    qsizetype marker = text.indexOf(QStringLiteral(" AM"));
    if (marker < 0)
        marker = text.indexOf(QStringLiteral(" PM"));
    if (marker >= 0)
        text[marker] = QLatin1Char(':');
    return text;
}

std::optional<double> toNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

qint64 roundHalfUp(double value) {
    return qint64(std::floor(value + 0.5));
}

// The plural follows the rounded number: 90 seconds are 1.5 minutes, rounded to 2, hence "2 mins".
QString count(double value, const QString& one, const QString& many) {
    const qint64 n = roundHalfUp(value);
    return QString::number(n) + QLatin1Char(' ') + (n > 1 ? many : one);
}

} // namespace

std::optional<qint64> StringUtils::parseGMTTime(const QString& serverDate) {
    if (serverDate.isEmpty())
        return std::nullopt;
    QString text = serverDate;
    if (text.contains(QStringLiteral("AM")) || text.contains(QStringLiteral("PM")))
        text = toDashForm(text);

    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    const QStringList parts = text.trimmed().split(whiteSpace, Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return std::nullopt;

    static const QRegularExpression dateSeparators(QStringLiteral("[- ,/]"));
    const QStringList date = parts[0].split(dateSeparators);
    if (date.size() < 3)
        return std::nullopt;
    // Takes the first month whose name contains the text, respecting case, so "Jan" gives 0. An
    // empty text would match January, hence the isEmpty test below.
    int month = -1;
    for (int i = 0; i < monthArray.size(); ++i) {
        if (monthArray[i].contains(date[0], Qt::CaseSensitive)) {
            month = i;
            break;
        }
    }
    const auto day = toNumber(date[1]);
    const auto year = toNumber(date[2]);

    static const QRegularExpression timeSeparators(QStringLiteral("[: /]"));
    const QStringList time = parts[1].split(timeSeparators);
    bool hourOk = false;
    int hour = time.value(0).toInt(&hourOk);
    const auto minutes = toNumber(time.value(1));
    // A date that names no usable moment gives none.
    if (month < 0 || date[0].isEmpty() || !day || !year || !hourOk || !minutes)
        return std::nullopt;
    // 12 AM becomes 0 and 10 PM becomes 22, while 12 PM stays 12. A time without a marker keeps
    // its hour.
    if (time.size() > 2) {
        const QString marker = time[2].toUpper();
        if (marker == QLatin1String("AM") && hour == 12)
            hour = 0;
        else if (marker == QLatin1String("PM") && hour >= 1 && hour <= 11)
            hour += 12;
    }
    // Bounds the year before the cast to int, which is undefined for a double out of int's range.
    if (*year < -200000 || *year > 200000)
        return std::nullopt;
    // Day, hour and minute overflow roll into the next unit, as calendar
    // arithmetic does.
    const qint64 unixEpochJulianDay = 2440588;
    // Starts from the first of the month and adds the day as an offset, so January 32 lies 31 days
    // after January 1 and becomes February 1.
    const qint64 monthStartDay = QDate(int(*year), month + 1, 1).toJulianDay() - unixEpochJulianDay;
    const double ms = double(monthStartDay) * 86400000.0 + (*day - 1) * 86400000.0 +
                      hour * 3600000.0 + *minutes * 60000.0;
    if (!std::isfinite(ms))
        return std::nullopt;
    return qint64(ms);
}

QString StringUtils::formatGMTTime(const QString& serverDate, std::optional<qint64> nowMs) {
    const auto moment = parseGMTTime(serverDate);
    if (!moment)
        return {};
    const qint64 now = nowMs.value_or(QDateTime::currentMSecsSinceEpoch());
    // The limits below apply to the unrounded distance: 3599 seconds stay in the minute branch and
    // read "60 mins".
    const double d = std::abs(double(now - *moment)) / 1000.0;
    if (d < 10)
        return QStringLiteral("Now");
    QString text;
    if (d < 60)
        text = count(d, QStringLiteral("second"), QStringLiteral("seconds"));
    else if (d < 3600)
        text = count(d / 60, QStringLiteral("min"), QStringLiteral("mins"));
    else if (d < 86400)
        text = count(d / 3600, QStringLiteral("hr"), QStringLiteral("hrs"));
    else
        text = count(d / 86400, QStringLiteral("day"), QStringLiteral("days"));
    // A moment ahead of the clock keeps the bare distance.
    if (*moment < now)
        text += QStringLiteral(" ago");
    return text;
}

} // namespace zorv
