/*
 * Checks that generated ids keep a fixed form and do not repeat even when made in quick
 * succession, and that the time stamp is a whole number of milliseconds.
 */
#include "model/GUID.h"

#include "model/TimeStamp.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace zorv;

TEST(GUIDTest, IdsHaveTheirFormAndDifferWithinOneMillisecond) {
    const QRegularExpression form(QStringLiteral("^_QVRN_[0-9a-f]{26}$"));
    QSet<QString> ids;
    for (int i = 0; i < 2000; ++i) {
        const QString id = GUID::create();
        // Six characters of prefix and 26 hexadecimal digits make 32.
        ASSERT_EQ(id.size(), 32);
        ASSERT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 2000); // many of these fell into the same millisecond
}

TEST(TimeStampTest, IsTheCurrentTimeInWholeMilliseconds) {
    // Reading the clock before and after the call bounds the stamp without assuming how long it
    // takes.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const double stamp = TimeStamp::getTimeStamp();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    EXPECT_EQ(stamp, double(qint64(stamp)));
    EXPECT_GE(stamp, double(before));
    EXPECT_LE(stamp, double(after));
}
