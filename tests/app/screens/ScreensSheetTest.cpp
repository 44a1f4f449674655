// The screens sheet keeps working: the whole app, walked through every screen
// and popup at a phone's and a tablet's size, reaches every stop, writes a
// picture of each and makes Qt say nothing on the way. One device per test,
// so each starts the app in a process of its own.
#include "ScreenSheet.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zorv::test {

namespace {

QStringList g_messages;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_messages << message;
}

class ScreensSheet : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(ScreensSheet, ReachesEveryStopWithoutAWarning) {
    const QString device = QLatin1String(GetParam());
    QTemporaryDir folder;
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    const QStringList files = screens::renderScreens(folder.path(), device);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join(QLatin1Char('\n')).toStdString();
    QStringList expected;
    for (const QString& stop : screens::stopNames())
        expected << QDir(folder.path())
                        .filePath(device + QLatin1Char('_') + stop + QStringLiteral(".png"));
    EXPECT_EQ(files, expected);
    for (const QString& f : files) {
        const QImage image(f);
        EXPECT_EQ(image.size(),
                  device == QLatin1String("phone") ? QSize(480, 800) : QSize(1024, 768))
            << f.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreensSheet, ::testing::Values("phone", "tablet"));

} // namespace zorv::test
