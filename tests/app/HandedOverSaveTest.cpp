// Saving a package that was handed over at start, through the shell on the
// app's own document store: the bytes on disk, the packages it must leave
// alone, and the notice the user sees.
#include "PackageParts.h"
#include "RealStoreFixture.h"
#include "store/package/PackageZip.h"
#include "store/package/ZipEntryReader.h"
#include "ui/CustomAlert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace zorv;
using namespace zorv::test;

namespace {

// Content, manifest and zip entry must all use this one path, or the picture would not belong to
// the presentation.
const QString kPicture = QStringLiteral("Pictures/_QVRN_p1.png");

// The title goes into the first slide, the one editAndSave changes later. It is inserted
// unescaped, so pass plain text without markup characters.
QByteArray contentTitled(const QString& title) {
    return "<slides theme=\"marvel\"><slide type=\"top\"><title>" + title.toUtf8() +
           "</title></slide><slide type=\"content\"><title>t</title><image><path>" +
           kPicture.toUtf8() + "</path></image></slide></slides>";
}

// A file that cannot be opened or read as a package gives an empty map, so the comparisons in a
// test fail on missing entries instead of crashing.
QMap<QString, QByteArray> entriesOf(const QString& package) {
    QFile f(package);
    QMap<QString, QByteArray> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const auto read = ZipEntryReader::read(f.readAll());
    if (read.hasValue())
        for (const auto& e : read.value())
            out.insert(e.name, e.data);
    return out;
}

// A missing file and an empty one both give an empty array.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A package titled title, with one picture, written to file.
void makePackage(const QString& file, const QString& title) {
    const QMap<QString, QByteArray> parts{
        {QStringLiteral("content.xml"), contentTitled(title)},
        {QStringLiteral("META-INF/manifest.xml"),
         "<manifest><file type=\"image/png\" path=\"" + kPicture.toUtf8() + "\"/></manifest>"},
        {kPicture, "picture-bytes"}};
    // A fatal failure leaves only this helper; the calling test runs on.
    ASSERT_TRUE(packParts(file, parts));
}

class HandedOverSaveTest : public RealStoreFixture {
protected:
    void SetUp() override {
        RealStoreFixture::SetUp();
        // Removing the folder takes the directory itself along, so it has to be made again before
        // a package can be written into it.
        QDir(docs()).removeRecursively();
        QDir().mkpath(docs());
    }
    // Starts the app with the file handed over and waits for the editor.
    void startWith(const QString& file) {
        start({file});
        // Both conditions are needed: the editor object can exist while the overlay is still up,
        // and the user could not work yet.
        ASSERT_TRUE(until([this] { return factory->editor && !shell->isOverlayShown(); }));
    }
    // Retitles the open presentation and saves it as the user does.
    void editAndSave(const QString& title) {
        QDomElement t = ZorvModel::instance()
                            .xmlDocContent.firstChildElement(QStringLiteral("slide"))
                            .firstChildElement(QStringLiteral("title"));
        // Every child is removed first, or the old title text would stay in front of the new one.
        while (t.hasChildNodes())
            t.removeChild(t.firstChild());
        t.appendChild(t.ownerDocument().createTextNode(title));
        // The edit goes straight into the model and past the editor, so the change flag is set by
        // hand. The test later expects it to be false again, which shows that the save cleared it.
        ZorvModel::instance().hasChanges = true;
        requestView(factory->editor, QStringLiteral("docSave"));
        ASSERT_TRUE(until([this] { return !shell->isOverlayShown(); }));
    }
};

TEST_F(HandedOverSaveTest, SavesNeverReplaceAPackageTheyDidNotOpen) {
    struct Case {
        const char* what;
        bool handedFromDocuments; // the handed file is itself in the documents folder
        bool namesakeInDocuments; // an unrelated "Deck.zorv" waits there
        QString savedFile;        // where the edit lands
        QString noticeNames;      // a name the notice shows, empty: the plain success text
    };
    const QList<Case> cases{
        {"from elsewhere, a namesake in documents", false, true, QStringLiteral("Deck 2.zorv"),
         QStringLiteral("Deck 2")},
        {"from elsewhere, no namesake", false, false, QStringLiteral("Deck.zorv"), {}},
        {"from the documents folder itself", true, false, QStringLiteral("Deck.zorv"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before left packages here, and a leftover Deck.zorv would act as a namesake
        // and change the expected file name.
        QDir(docs()).removeRecursively();
        QDir().mkpath(docs());
        QTemporaryDir outside;
        // The path of the namesake, which in the last case is also the handed file itself.
        const QString mine = docs() + QStringLiteral("/Deck.zorv");
        const QString handed =
            c.handedFromDocuments ? mine : outside.path() + QStringLiteral("/Deck.zorv");
        makePackage(handed, QStringLiteral("HANDED"));
        if (c.namesakeInDocuments)
            makePackage(mine, QStringLiteral("MINE"));
        // Read before the app starts, so the comparison covers opening as well as saving. Without
        // a file there this is empty, and it is compared only when a namesake was made.
        const QByteArray mineBefore = bytesOf(mine);
        const QByteArray handedBefore = bytesOf(handed);

        startWith(handed);
        editAndSave(QStringLiteral("HANDED-EDIT"));

        const auto saved = entriesOf(docs() + QLatin1Char('/') + c.savedFile);
        EXPECT_EQ(saved.value(QStringLiteral("content.xml")).contains("HANDED-EDIT"), true);
        // The picture was not edited, yet the new package must hold it too, as content and
        // manifest still refer to it.
        EXPECT_EQ(saved.value(kPicture), "picture-bytes") << "every picture travels along";
        if (c.namesakeInDocuments) {
            EXPECT_EQ(bytesOf(mine), mineBefore) << "the unrelated package is untouched";
        }
        if (!c.handedFromDocuments) {
            EXPECT_EQ(bytesOf(handed), handedBefore) << "the handed file stays as it was";
        }
        EXPECT_FALSE(ZorvModel::instance().hasChanges);
        if (c.noticeNames.isEmpty()) {
            EXPECT_EQ(notice(), UserAlertsController::instance().getAlertMessage(
                                    QStringLiteral("savesuccess")));
        } else {
            // A save under another name has to tell the user which one, set in curly quotes: “Deck
            // 2”.
            EXPECT_TRUE(notice().contains(QStringLiteral("\u201C%1\u201D").arg(c.noticeNames)))
                << notice().toStdString();
            // The model must have taken over the new name as well, for the next save goes by it.
            EXPECT_EQ(ManageModel::instance().validateDocName(ManageModel::instance().strDocName),
                      c.noticeNames);
        }

        // A second save goes to the same package: no third file appears.
        const QStringList before = QDir(docs()).entryList(QDir::Files);
        editAndSave(QStringLiteral("SECOND"));
        // Equal listings rule out a "Deck 3.zorv", and the check after this one shows that the
        // second edit did reach the same package.
        EXPECT_EQ(QDir(docs()).entryList(QDir::Files), before);
        EXPECT_TRUE(entriesOf(docs() + QLatin1Char('/') + c.savedFile)
                        .value(QStringLiteral("content.xml"))
                        .contains("SECOND"));
        if (c.namesakeInDocuments) {
            EXPECT_EQ(bytesOf(mine), mineBefore);
        }

        // The loop starts the app several times within one test, so nothing else resets the state
        // between rounds. The shell goes first, before the popups and models it works with are
        // cleared.
        shell.reset();
        PopUpManager::instance().removeAll();
        resetModels();
        ReachabilityMonitor::setFactory(
            [] { return std::make_unique<ManualReachabilityMonitor>(false); });
    }
}

// Each file must lead to the document list with an alert that gives the reason, and no editor may
// be created on the way.
TEST_F(HandedOverSaveTest, AHandedFileThatIsNoPresentationSaysWhy) {
    struct Case {
        const char* what;
        QString name;
        QByteArray bytes;
        const char* says;
    };
    // The last two rows hold the same bytes and differ in the file name alone: Notes.zorv is read
    // and found to be no zip package, Notes.txt is refused for its kind.
    const QList<Case> cases{
        {"an empty file", QStringLiteral("Empty.zorv"), {}, "not a zip package"},
        {"a text file", QStringLiteral("Notes.zorv"), "just words", "not a zip package"},
        {"another kind of file", QStringLiteral("Notes.txt"), "just words",
         "is not a Zorv presentation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir outside;
        const QString file = outside.path() + QLatin1Char('/') + c.name;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // Closing writes the buffered bytes out; the app opens the file by its path right after.
        f.close();
        // Alerts are kept globally, so one from an earlier round would pass for this round's
        // answer.
        CustomAlert::removeAlert();
        start({file});
        // Waits for the list, not the editor, because a refused file ends there.
        ASSERT_TRUE(until([this] { return factory->docList && !shell->isOverlayShown(); }));
        CustomAlert* alert = CustomAlert::lastAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(alert->text().contains(QLatin1String(c.says))) << alert->text().toStdString();
        EXPECT_EQ(factory->editors, 0);
        EXPECT_EQ(bytesOf(file), c.bytes) << "the file stays as it was";
        CustomAlert::removeAlert();
        // As in the test above, each round needs a fresh shell and fresh models.
        shell.reset();
        PopUpManager::instance().removeAll();
        resetModels();
        ReachabilityMonitor::setFactory(
            [] { return std::make_unique<ManualReachabilityMonitor>(false); });
    }
}

} // namespace
