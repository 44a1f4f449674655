/*
 * Exports coloured snapshots to a PPTX, has LibreOffice convert it to PDF and checks the number of
 * pages and the colour of each. It runs the installed programs one after the other in a temporary
 * folder, each reading the file the previous one wrote, and is skipped where one of them is not
 * installed.
 */
#include "export/ExportTestSupport.h"
#include "export/ImageExportManager.h"
#include "model/EventConstants.h"
#include "platform/EventDispatcher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace zorv;
using namespace zorv::test;

namespace {

// Gives the first of the two command names that is found, or an empty string, on which the test is
// skipped.
QString office() {
    for (const char* name : {"soffice", "libreoffice"})
        if (hasProgram(QString::fromLatin1(name)))
            return QString::fromLatin1(name);
    return {};
}

// LibreOffice reads the package as a presentation with one slide per snapshot,
// each showing its snapshot.
TEST(PptxInLibreOffice, ConvertsToOnePdfPagePerSnapshot) {
    const QString program = office();
    if (program.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    for (const char* tool : {"pdfinfo", "pdftoppm"})
        if (!hasProgram(QString::fromLatin1(tool)))
            GTEST_SKIP() << tool << " is not installed";

    // The colours lie much further apart than the tolerance of 40 used below, so swapped or
    // repeated slides are noticed.
    const QList<QColor> colours{QColor(200, 30, 30), QColor(30, 160, 40), QColor(30, 60, 200)};
    QList<QByteArray> snapshots;
    for (int i = 0; i < colours.size(); ++i)
        snapshots.append(snapshotJpeg(i, colours[i]));

    ImageExportManager writer;
    QByteArray bytes;
    QObject listener;
    // Registered before init, which delivers the finished bytes within the call; they are checked
    // right after it without waiting.
    EventDispatcher::instance().addEventListener(
        &writer, EventConstants::EVENT_PPT_EXPORT_PARSING_COMPLETE, &listener,
        QStringLiteral("capture"),
        [&bytes](Event& e) { bytes = e.data.value("ba").toByteArray(); });
    writer.init(snapshots);
    ASSERT_FALSE(bytes.isEmpty());

    QTemporaryDir dir;
    const QString pptx = dir.filePath(QStringLiteral("slides.pptx"));
    ASSERT_TRUE(writeFile(pptx, bytes));
    QElapsedTimer timer;
    timer.start();
    // The profile lies in the temporary folder, so the user's settings and an office that is
    // already running do not affect the conversion.
    const ProcessResult convert =
        runProgram(program,
                   {QStringLiteral("-env:UserInstallation=") +
                        QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                    QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                    QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), pptx},
                   180000);
    ASSERT_EQ(convert.exitCode, 0) << convert.err.constData();
    std::printf("LibreOffice conversion took %lld ms\n", static_cast<long long>(timer.elapsed()));
    const QString pdf = dir.filePath(QStringLiteral("slides.pdf"));
    ASSERT_TRUE(QFile::exists(pdf)) << convert.out.constData() << convert.err.constData();

    const QString info = QString::fromUtf8(runProgram(QStringLiteral("pdfinfo"), {pdf}).out);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info);
    ASSERT_TRUE(pages.hasMatch()) << qPrintable(info);
    EXPECT_EQ(pages.captured(1).toInt(), snapshots.size());

    for (int i = 0; i < colours.size(); ++i) {
        // pdftoppm counts pages from 1. With -singlefile it adds no page number to the prefix, so
        // the picture is found under prefix.png.
        const QString prefix = dir.filePath(QStringLiteral("page%1").arg(i + 1));
        ASSERT_EQ(runProgram(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-f"), QString::number(i + 1), QStringLiteral("-l"),
                              QString::number(i + 1), QStringLiteral("-r"), QStringLiteral("12"),
                              QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix})
                      .exitCode,
                  0);
        const QImage page(prefix + QStringLiteral(".png"));
        ASSERT_FALSE(page.isNull());
        // A corner of the picture, away from its text: the snapshot's own colour.
        const QColor seen = page.pixelColor(page.width() / 20, page.height() / 20);
        // The same spot as on the page: a twentieth of 1024 x 768 is 51, 38. The colour is read
        // from the decoded JPEG and not from colours, so the loss of its compression is already in
        // the expected value.
        const QColor expected = QImage::fromData(snapshots[i]).pixelColor(51, 38);
        EXPECT_NEAR(seen.red(), expected.red(), 40) << "page " << i + 1;
        EXPECT_NEAR(seen.green(), expected.green(), 40) << "page " << i + 1;
        EXPECT_NEAR(seen.blue(), expected.blue(), 40) << "page " << i + 1;
    }
}

} // namespace
