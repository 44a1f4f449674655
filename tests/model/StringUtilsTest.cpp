/*
 * Checks how server time texts are read as GMT moments and turned into relative wording such as "2
 * mins ago". Expected moments are built directly in UTC, while the first two tests change the
 * process's time zone around each round of cases, so a result that leaned on local time would
 * differ from the expected one. The current time is passed in as an argument, which keeps the
 * wording independent of the clock. Texts that name no moment must give an empty string.
 */
#include "model/StringUtils.h"

#include <QDateTime>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

qint64 utc(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC).toMSecsSinceEpoch();
}

// Runs the checks under a device time zone, restoring the previous one.
class TimeZoneGuard {
public:
    // The old value is read in the initialisers, before qputenv replaces it. The separate flag is
    // needed because qgetenv gives an empty array both for an unset and for an empty variable.
    explicit TimeZoneGuard(const char* tz)
        : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", tz);
        // The C library keeps the zone it last read, so a changed TZ takes effect for it only
        // after tzset; the destructor does the same after restoring.
        tzset();
    }
    ~TimeZoneGuard() {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

} // namespace

TEST(StringUtilsTest, ServerTextsNameMomentsInGmt) {
    // Covers both 12 o'clock cases (12:15 AM is 0:15, 12:15 PM is 12:15), 24-hour texts, and
    // dashes or slashes as separators. "anua" must still be read as January, so the month need not
    // be written whole.
    const QList<QPair<QString, qint64>> cases = {
        {"Jan 5, 2013 10:30 PM", utc(2013, 1, 5, 22, 30)},
        {"Jan 5, 2013 12:15 AM", utc(2013, 1, 5, 0, 15)},
        {"Jan 5, 2013 12:15 PM", utc(2013, 1, 5, 12, 15)},
        {"Jan 5, 2013 9:05 AM", utc(2013, 1, 5, 9, 5)},
        {"January-5-2013 22:30:00", utc(2013, 1, 5, 22, 30)},
        {"anua/5/2013 22:30", utc(2013, 1, 5, 22, 30)},
        {"Dec-31-2012 23:59", utc(2012, 12, 31, 23, 59)},
    };
    // POSIX zone texts count westward: EST5 is five hours behind GMT and CET-2 two hours ahead.
    // The same moment is expected on either side and at zero.
    for (const char* tz : {"EST5", "CET-2", "UTC0"}) {
        TimeZoneGuard guard(tz);
        for (const auto& [text, moment] : cases)
            EXPECT_EQ(StringUtils::parseGMTTime(text), moment) << tz << " " << text.toStdString();
    }
}

TEST(StringUtilsTest, RelativeTextOverTheThresholds) {
    const qint64 moment = utc(2013, 1, 5, 22, 30);
    const QString server = QStringLiteral("Jan 5, 2013 10:30 PM");
    // The number is the age in seconds; a negative one lies in the future and loses the "ago".
    // Larger units are rounded, not cut: 89 s is 1.48 min and gives 1, 90 s is 1.5 and gives 2, 59
    // min 40 s gives "60 mins" since it is still under an hour, and 36 hours give 2 days. Under 10
    // seconds in either direction reads "Now".
    const QList<QPair<double, QString>> cases = {
        {0, "Now"},
        {9.6, "Now"},
        {10, "10 seconds ago"},
        {45, "45 seconds ago"},
        {59.4, "59 seconds ago"},
        {89, "1 min ago"},
        {90, "2 mins ago"},
        {59 * 60 + 40, "60 mins ago"},
        {3600, "1 hr ago"},
        {3600 + 29 * 60, "1 hr ago"},
        {24 * 3600, "1 day ago"},
        {36 * 3600, "2 days ago"},
        {-3 * 3600, "3 hrs"},
        {-5, "Now"},
        {-45, "45 seconds"},
    };
    for (const char* tz : {"EST5", "CET-2"}) {
        TimeZoneGuard guard(tz);
        for (const auto& [ago, text] : cases) {
            // Scaling before the cast keeps the fraction: 9.6 becomes 9600 ms, where casting first
            // would give 9000.
            const qint64 now = moment + qint64(ago * 1000);
            EXPECT_EQ(StringUtils::formatGMTTime(server, now), text) << tz << " " << ago;
        }
    }
}

TEST(StringUtilsTest, TextsNamingNoMomentGiveEmptyText) {
    const qint64 now = utc(2013, 1, 6, 0, 0);
    // Covers null and empty texts, missing parts, a year in first place, and letters where the day
    // or hour should be. The last one has an hour but no minutes.
    for (const QString& text : {QString(), QString(""), QString("Jan"), QString("Jan-5 10:30"),
                                QString("2013-01-05 10:30"), QString("Jan-x-2013 10:30"),
                                QString("Jan-5-2013 aa:30"), QString("Jan-5-2013 10")})
        EXPECT_EQ(StringUtils::formatGMTTime(text, now), QString()) << text.toStdString();
}
