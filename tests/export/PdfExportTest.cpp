/*
 * Builds PDF files from JPEG snapshots with PdfExport and inspects them from outside with the
 * command-line programs qpdf, pdfimages and pdfinfo. A typical test wraps a createPDF call in the
 * createPdf helper, which records the completion or failure event, then writes the bytes from the
 * event's "ba" entry to a temporary file and parses what the programs print about it. The overload
 * that takes a spool writes its file itself and reports a path instead. Density and snapshots may
 * also come from the DeviceProfile and ZorvModel singletons, so tests that change those put them
 * back.
 */
#include "export/PdfExport.h"

#include "export/ExportTestSupport.h"
#include "export/SnapshotSpool.h"
#include "model/ZorvModel.h"
#include "platform/DeviceProfile.h"
#include "platform/EventDispatcher.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zorv;
using namespace zorv::test;

namespace {

// What the listener saw. Both flags start as true so that a false value can only have come from a
// received event.
struct Outcome {
    QList<QString> events;
    QVariantMap data;
    bool bubbles = true;
    bool cancelable = true;
};

// Listens for both outcomes and records them in order, so comparing the whole events list also
// catches a second or contradictory event. The handler writes to a local variable by reference, so
// start() must dispatch its event before it returns; an event sent later would be missed.
Outcome createPdf(PdfExport& writer, const std::function<void()>& start) {
    Outcome outcome;
    QObject listener;
    for (const EventName& type :
         {PdfExport::EVENT_EXPORT_COMPLETE, PdfExport::EVENT_EXPORT_FAILED}) {
        EventDispatcher::instance().addEventListener(
            &writer, type, &listener, QStringLiteral("capture"), [&outcome](Event& e) {
                outcome.events.append(e.type());
                outcome.data = e.data;
                outcome.bubbles = e.bubbles();
                outcome.cancelable = e.cancelable();
            });
    }
    start();
    return outcome;
}

class PdfExportTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a machine without these
        // programs reports skipped tests rather than failures.
        for (const char* tool : {"qpdf", "pdfimages", "pdfinfo"})
            if (!hasProgram(QString::fromLatin1(tool)))
                GTEST_SKIP() << tool << " is not installed";
        ASSERT_TRUE(dir.isValid());
    }

    // The path is the same on each call within a test, so a test that needs two documents at once
    // has to name the second one itself.
    QString write(const QByteArray& pdf) {
        const QString path = dir.filePath(QStringLiteral("export.pdf"));
        EXPECT_TRUE(writeFile(path, pdf));
        return path;
    }

    static QList<QSizeF> pageSizes(const QString& path, int pages) {
        // Given a page range, pdfinfo prints one size line per page, such as "Page 1 size: 512 x
        // 384 pts"; without it there would be a single line with no page number, which the pattern
        // does not match. Sizes are in points, 72 to the inch.
        const ProcessResult info = runProgram(QStringLiteral("pdfinfo"),
                                              {QStringLiteral("-f"), QStringLiteral("1"),
                                               QStringLiteral("-l"), QString::number(pages), path});
        QList<QSizeF> sizes;
        static const QRegularExpression line(
            QStringLiteral(R"(Page\s+\d+\s+size:\s+([\d.]+)\s+x\s+([\d.]+)\s+pts)"));
        for (auto it = line.globalMatch(QString::fromUtf8(info.out)); it.hasNext();) {
            const auto m = it.next();
            sizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
        }
        return sizes;
    }

    // Rows of `pdfimages -list`: page, type, width, height, encoding, x-ppi, y-ppi.
    static QList<QStringList> imageRows(const QString& path) {
        const ProcessResult list =
            runProgram(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
        QList<QStringList> rows;
        bool body = false;
        for (const QByteArray& raw : list.out.split('\n')) {
            const QString text = QString::fromUtf8(raw).trimmed();
            // The dashed rule ends the column headings; lines before it are not data.
            if (text.startsWith(QLatin1String("---"))) {
                body = true;
                continue;
            }
            if (!body || text.isEmpty())
                continue;
            const QStringList f = text.split(QRegularExpression(QStringLiteral("\\s+")));
            // The object column takes two fields, number and generation, which puts the
            // resolutions at 12 and 13. A row needs at least 14 fields for index 13 to exist.
            if (f.size() >= 14)
                rows.append({f[0], f[2], f[3], f[4], f[8], f[12], f[13]});
        }
        return rows;
    }

    // The object is given as a number or as the word "trailer", both of which qpdf accepts.
    QString showObject(const QString& path, const QString& object) {
        return QString::fromUtf8(
            runProgram(QStringLiteral("qpdf"), {QStringLiteral("--show-object=") + object, path})
                .out);
    }

    QTemporaryDir dir;
};

// A device density with the page size in points and the image resolution it must lead to. At 160
// dpi the divisor is 2: 1024 x 768 pixels become 512 x 384 points, and 1024 pixels over 512 / 72
// inches are 144 ppi.
struct DensityCase {
    double dpi;
    double width;
    double height;
    int ppi;
};

// GoogleTest finds this by its name and signature and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const DensityCase& c, std::ostream* os) {
    *os << c.dpi << "dpi";
}

class PdfDensityTest : public PdfExportTest, public testing::WithParamInterface<DensityCase> {};

TEST_P(PdfDensityTest, PagesAreCoveredByTheSnapshotsUnchanged) {
    const DensityCase c = GetParam();
    const QList<QByteArray> snapshots = snapshotList(3);
    PdfExport writer;
    const Outcome outcome = createPdf(writer, [&] { writer.createPDF(snapshots, c.dpi); });
    ASSERT_EQ(outcome.events, QList<QString>{PdfExport::EVENT_EXPORT_COMPLETE});
    const QString path = write(outcome.data.value(QStringLiteral("ba")).toByteArray());

    const ProcessResult check =
        runProgram(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    EXPECT_EQ(check.exitCode, 0) << check.out.constData() << check.err.constData();

    const QList<QSizeF> sizes = pageSizes(path, 3);
    ASSERT_EQ(sizes.size(), 3);
    for (const QSizeF& size : sizes) {
        // The tolerance absorbs rounding in the printed sizes: at 240 dpi the width is 1024 / 3,
        // which has no exact decimal form.
        EXPECT_NEAR(size.width(), c.width, 0.01);
        EXPECT_NEAR(size.height(), c.height, 0.01);
    }

    const QList<QStringList> rows = imageRows(path);
    ASSERT_EQ(rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // One image per page and in list order: row i must lie on page i + 1.
        EXPECT_EQ(rows[i][0], QString::number(i + 1));
        EXPECT_EQ(rows[i][1], QStringLiteral("image"));
        EXPECT_EQ(rows[i][2], QStringLiteral("1024"));
        EXPECT_EQ(rows[i][3], QStringLiteral("768"));
        EXPECT_EQ(rows[i][4], QStringLiteral("jpeg"));
        // 1024 pixels over the page width: the picture covers the page exactly.
        EXPECT_EQ(rows[i][5], QString::number(c.ppi));
        EXPECT_EQ(rows[i][6], QString::number(c.ppi));
    }

    const QString prefix = dir.filePath(QStringLiteral("img"));
    // With -j, JPEG images are saved as the streams stored in the document, without decoding, so
    // the files can be compared byte for byte with the snapshots. Any recompression during export
    // would show up here.
    ASSERT_EQ(
        runProgram(QStringLiteral("pdfimages"), {QStringLiteral("-j"), path, prefix}).exitCode, 0);
    for (int i = 0; i < 3; ++i) {
        // The extracted files are numbered from zero with three digits: img-000.jpg belongs to
        // page 1.
        const QByteArray extracted =
            readFile(prefix + QStringLiteral("-%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
        EXPECT_TRUE(extracted == snapshots[i]) << "page " << i + 1 << " holds other bytes";
    }
}

// The resolution is 72 times the divisor. For 320 dpi, 320 / 72 is 4.4, cut to 4, so the page is
// 1024 / 4 = 256 points wide and the image has 288 ppi.
INSTANTIATE_TEST_SUITE_P(Densities, PdfDensityTest,
                         testing::Values(DensityCase{120, 1024, 768, 72},
                                         DensityCase{160, 512, 384, 144},
                                         DensityCase{240, 1024.0 / 3, 256, 216},
                                         DensityCase{320, 256, 192, 288},
                                         DensityCase{480, 1024.0 / 6, 128, 432}));

TEST(PdfExportDivisor, IsTheWholeDensityOver72AndNeverBelowOne) {
    // The pairs sit around the steps: 143.9 / 72 is just under 2 and gives 1, while 239.9 / 72 is
    // 3.3 and gives 3. Zero, negative and small densities are raised to 1, which keeps the page
    // size from being divided by zero or turned negative.
    const QList<std::pair<double, int>> cases{{0, 1},   {-5, 1},    {50, 1},  {71.9, 1},
                                              {72, 1},  {143.9, 1}, {160, 2}, {239.9, 3},
                                              {240, 3}, {480, 6}};
    for (const auto& [dpi, k] : cases)
        EXPECT_EQ(PdfExport::divisor(dpi), k) << "dpi " << dpi;
}

TEST_F(PdfExportTest, OpensOnePageAtATimeFittedToTheWindow) {
    PdfExport writer;
    const Outcome outcome = createPdf(writer, [&] { writer.createPDF(snapshotList(2), 160); });
    ASSERT_EQ(outcome.events.size(), 1);
    const QString path = write(outcome.data.value(QStringLiteral("ba")).toByteArray());

    // The catalog has no fixed object number, so it is found through the /Root reference in the
    // trailer.
    const QRegularExpressionMatch root =
        QRegularExpression(QStringLiteral(R"(/Root (\d+) 0 R)")).match(showObject(path, "trailer"));
    ASSERT_TRUE(root.hasMatch());
    const QString catalog = showObject(path, root.captured(1));
    EXPECT_TRUE(catalog.contains(QLatin1String("/PageLayout /SinglePage"))) << qPrintable(catalog);
    // The open action is the destination array itself or a reference to it.
    QString action = catalog;
    const QRegularExpressionMatch ref =
        QRegularExpression(QStringLiteral(R"(/OpenAction (\d+) 0 R)")).match(catalog);
    // The fetched object is only the bare array. Putting the key in front of it lets the one
    // pattern below match both forms.
    if (ref.hasMatch())
        action = QStringLiteral("/OpenAction ") + showObject(path, ref.captured(1));
    const QRegularExpressionMatch open =
        QRegularExpression(QStringLiteral(R"(/OpenAction \[ (\d+) 0 R /Fit \])")).match(action);
    ASSERT_TRUE(open.hasMatch()) << qPrintable(action);
    const QString pages = QString::fromUtf8(
        runProgram(QStringLiteral("qpdf"), {QStringLiteral("--show-pages"), path}).out);
    // The destination names a page by object number, so it is compared with the object that qpdf
    // lists as page 1.
    EXPECT_TRUE(pages.startsWith(QStringLiteral("page 1: %1 0 R").arg(open.captured(1))))
        << qPrintable(pages);
}

TEST_F(PdfExportTest, ReadsTheModelAndTheDeviceDensityAndLeavesTheListAlone) {
    const QList<QByteArray> snapshots = snapshotList(2);
    ZorvModel::instance().arrAllSnapShots = snapshots;
    // The density belongs to a shared singleton. It is put back right after the export and before
    // the first ASSERT, since a failed ASSERT leaves the test at once and later tests would
    // inherit 240.
    const double dpi = DeviceProfile::instance().dpi();
    DeviceProfile::instance().setDpi(240);

    PdfExport writer;
    const Outcome outcome = createPdf(writer, [&] { writer.createPDF(); });
    DeviceProfile::instance().setDpi(dpi);

    ASSERT_EQ(outcome.events, QList<QString>{PdfExport::EVENT_EXPORT_COMPLETE});
    EXPECT_FALSE(outcome.bubbles);
    EXPECT_FALSE(outcome.cancelable);
    // The export must only read the model's list, not consume it.
    EXPECT_EQ(ZorvModel::instance().arrAllSnapShots, snapshots);
    const QList<QSizeF> sizes =
        pageSizes(write(outcome.data.value(QStringLiteral("ba")).toByteArray()), 2);
    ASSERT_EQ(sizes.size(), 2);
    // A width of 1024 / 3 shows that the density of 240 came from the device profile, as
    // createPDF() was given none.
    EXPECT_NEAR(sizes[0].width(), 1024.0 / 3, 0.01);
    ZorvModel::instance().arrAllSnapShots.clear();
}

TEST_F(PdfExportTest, AnEmptyListGivesAValidBlankPage) {
    PdfExport writer;
    const Outcome outcome = createPdf(writer, [&] { writer.createPDF({}, 160); });
    ASSERT_EQ(outcome.events, QList<QString>{PdfExport::EVENT_EXPORT_COMPLETE});
    const QString path = write(outcome.data.value(QStringLiteral("ba")).toByteArray());
    EXPECT_EQ(runProgram(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).exitCode, 0);
    // With no picture to measure, the page still gets the snapshot size of 1024 x 768 divided by
    // 2, the divisor at 160 dpi.
    EXPECT_EQ(pageSizes(path, 1), QList<QSizeF>{QSizeF(512, 384)});
    EXPECT_TRUE(imageRows(path).isEmpty());
}

TEST_F(PdfExportTest, APictureThatIsNoJpegIsReportedAsAFailure) {
    PdfExport writer;
    // A good picture comes first, so the message has to identify the bad one by its place, counted
    // from one. One bad picture fails the whole export.
    QList<QByteArray> snapshots = snapshotList(1);
    snapshots.append(QByteArray("not a picture at all"));
    const Outcome outcome = createPdf(writer, [&] { writer.createPDF(snapshots, 160); });
    ASSERT_EQ(outcome.events, QList<QString>{PdfExport::EVENT_EXPORT_FAILED});
    EXPECT_TRUE(outcome.data.value(QStringLiteral("message"))
                    .toString()
                    .contains(QLatin1String("picture 2")));
}

TEST_F(PdfExportTest, FromASpoolTheFileIsTheDocumentOfTheSameSnapshots) {
    const QList<QByteArray> snapshots = snapshotList(3);
    SnapshotSpool spool(dir.path());
    for (const QByteArray& shot : snapshots)
        ASSERT_TRUE(spool.append(shot));
    const double dpi = DeviceProfile::instance().dpi();
    // This overload takes no density argument, so the value reaches it through the device profile.
    DeviceProfile::instance().setDpi(160);
    const QString path = dir.filePath(QStringLiteral("spooled.pdf"));
    PdfExport writer;
    const Outcome outcome = createPdf(writer, [&] { writer.createPDF(spool, path); });
    DeviceProfile::instance().setDpi(dpi);

    ASSERT_EQ(outcome.events, QList<QString>{PdfExport::EVENT_EXPORT_COMPLETE});
    EXPECT_EQ(outcome.data.value(QStringLiteral("path")).toString(), path);
    // The document is already on disk, so the event carries its path and not the bytes.
    EXPECT_FALSE(outcome.data.contains(QStringLiteral("ba")));
    // Both routes must agree byte for byte, which also means that nothing in the document may vary
    // between two runs, such as a creation time.
    EXPECT_EQ(readFile(path), PdfExport::build(snapshots, 160));
    const ProcessResult check =
        runProgram(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    EXPECT_EQ(check.exitCode, 0) << check.out.constData() << check.err.constData();
    const QList<QStringList> rows = imageRows(path);
    ASSERT_EQ(rows.size(), 3);
    for (const QStringList& row : rows)
        EXPECT_EQ(row[4], QStringLiteral("jpeg"));
}

TEST_F(PdfExportTest, ASpoolThatKeptNoSnapshotIsReportedAsAFailureAndWritesNothing) {
    // The spool points at a subdirectory that was not created and receives no snapshot. Its own
    // error text must be passed on as the failure message, and no output file may be left behind.
    SnapshotSpool spool(dir.filePath(QStringLiteral("missing")));
    const QString path = dir.filePath(QStringLiteral("none.pdf"));
    PdfExport writer;
    const Outcome outcome = createPdf(writer, [&] { writer.createPDF(spool, path); });
    ASSERT_EQ(outcome.events, QList<QString>{PdfExport::EVENT_EXPORT_FAILED});
    EXPECT_EQ(outcome.data.value(QStringLiteral("message")).toString(), spool.error());
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
