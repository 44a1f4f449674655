// Saving into the package or to the server, and the local document list.
#include "FlowFixture.h"
#include "platform/Xml.h"
#include "store/DateText.h"
#include "store/LocalDocumentList.h"
#include "store/package/ZipBatchArchive.h"
#include "store/package/ZipEntryReader.h"
#include "store/server/UpdateDocumentFilesZip.h"

#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cstdlib>
#include <ctime>

namespace zorv::test {
namespace {

// Expects well-formed text, since the parse result is not checked.
QDomDocument xml(const QByteArray& text) {
    return Xml::parse(text).value();
}

// The smallest document these tests save. The order counts: server batches are expected to carry
// the entries in this sequence.
QList<PackageFileEntry> parts() {
    return {{QStringLiteral("content.xml"), QDomNode(xml("<slides theme=\"marvel\"/>"))},
            {QStringLiteral("meta.xml"), QDomNode(xml("<meta/>"))},
            {QStringLiteral("META-INF/manifest.xml"), QDomNode(xml("<manifest/>"))}};
}

// The same seed gives the same bytes, so a test can build the expected content again instead of
// keeping it. Random data hardly compresses, which keeps batch sizes predictable. Whole 32-bit
// words are filled, so the length must be a multiple of four, as in 1000 / 4 = 250 words.
QByteArray noise(int bytes, quint32 seed) {
    QRandomGenerator rng(seed);
    QByteArray out(bytes, Qt::Uninitialized);
    rng.fillRange(reinterpret_cast<quint32*>(out.data()), bytes / 4);
    return out;
}

class SaveTest : public FlowTest {
protected:
    // Saves on the device. The second flag passed on is false here and true in the server tests,
    // and the list of changed entries stays empty.
    void saveLocal(const QString& name, QList<PackageFileEntry> entries = parts(),
                   const QVariant& callback = {}, const QVariantList& args = {}) {
        store->initFileSave(false, false, name, entries, {}, callback, args);
    }
};

TEST_F(SaveTest, LocalSaveWritesThePackageOnceUnderItsName) {
    // Loads the document list first, so the saves below have to update an existing list.
    store->getRecentDocumentsList();
    saveLocal(QStringLiteral("Plan"), parts(), QStringLiteral("toList"), {1, QStringLiteral("x")});
    // Reported before the call returned, with the callback handed back.
    ASSERT_EQ(rec->count(AIRWebConstants::EVENT_SAVE_COMPLETE), 1);
    const QVariantMap done = rec->last(AIRWebConstants::EVENT_SAVE_COMPLETE);
    EXPECT_EQ(done.value(QStringLiteral("funcCallBack")).toString(), QStringLiteral("toList"));
    EXPECT_EQ(done.value(QStringLiteral("arrCallBackArgs")).toList(),
              (QVariantList{1, QStringLiteral("x")}));
    const auto package = entriesOf(readFile(documents() + QStringLiteral("/Plan.zorv")));
    // The keys come sorted by character code, which puts the capital M of META-INF before the
    // lower-case names. This says nothing about the order in the package.
    EXPECT_EQ(package.keys(),
              (QStringList{QStringLiteral("META-INF/manifest.xml"), QStringLiteral("content.xml"),
                           QStringLiteral("meta.xml")}));
    EXPECT_EQ(package.value(QStringLiteral("content.xml")), "<slides theme=\"marvel\"/>");

    // Opened as Plan.zorv and saved again: the same file, one list entry.
    saveLocal(QStringLiteral("Plan.zorv"));
    // The extension was already part of the name, so it must not be added a second time to give
    // Plan.zorv.zorv.
    EXPECT_EQ(QDir(documents()).entryList(QDir::Files), QStringList{QStringLiteral("Plan.zorv")});
    EXPECT_EQ(
        Xml::children(Xml::child(store->localDocumentList(), QStringLiteral("documents"))).size(),
        1);
    EXPECT_EQ(rec->count(AIRWebConstants::EVENT_SAVE_FAILED), 0);
}

TEST_F(SaveTest, PreviewIsJpegAndAnEntryWithoutDataKeepsTheEarlierFile) {
    QImage thumb(64, 48, QImage::Format_RGB32);
    thumb.fill(Qt::darkCyan);
    auto first = parts();
    first.append({QStringLiteral("preview/preview.png"), thumb});
    saveLocal(QStringLiteral("Plan"), first);
    auto second = parts();
    // An entry with a name but no data: the preview must come from the file the first save left
    // behind.
    second.append({QStringLiteral("preview/preview.png"), {}});
    saveLocal(QStringLiteral("Plan"), second);
    const QByteArray preview = entriesOf(readFile(documents() + QStringLiteral("/Plan.zorv")))
                                   .value(QStringLiteral("preview/preview.png"));
    EXPECT_TRUE(preview.startsWith("\xFF\xD8\xFF")) << "JPEG data";
    // Only the size is compared, because JPEG is lossy and the colours may shift slightly.
    EXPECT_EQ(QImage::fromData(preview).size(), thumb.size());
}

TEST_F(SaveTest, RefusedNamesReportSaveFailed) {
    // Two names with a slash, one of them climbing out of the folder, one that is nothing but the
    // extension, one with a backslash and an empty one.
    for (const QString& name : {QStringLiteral("../Evil"), QStringLiteral("a/b"),
                                QStringLiteral(".zorv"), QStringLiteral("x\\y"), QString()}) {
        // Cleared for each name, so the counts of 0 and 1 below belong to this save alone.
        rec->entries.clear();
        saveLocal(name);
        EXPECT_EQ(rec->count(AIRWebConstants::EVENT_SAVE_COMPLETE), 0) << name.toStdString();
        ASSERT_EQ(rec->count(AIRWebConstants::EVENT_SAVE_FAILED), 1) << name.toStdString();
        EXPECT_EQ(
            rec->last(AIRWebConstants::EVENT_SAVE_FAILED).value(QStringLiteral("type")).toString(),
            AIRWebController::STR_LOCAL_SAVE_FAILURE);
    }
    EXPECT_TRUE(QDir(documents()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(
        QFileInfo::exists(Paths::instance().documentsFolder() + QStringLiteral("/../Evil.zorv")));
}

TEST_F(SaveTest, FailedSaveKeepsThePreviousPackageByteForByte) {
    saveLocal(QStringLiteral("Plan"));
    const QByteArray before = readFile(documents() + QStringLiteral("/Plan.zorv"));
    // Makes sure the later comparison does not pass merely because both reads came back empty.
    ASSERT_FALSE(before.isEmpty());
    // meta.xml cannot be written: a folder stands in its place.
    QFile::remove(working() + QStringLiteral("/meta.xml"));
    // The file from the first save had to go first, since a folder cannot be created over it. The
    // inner folder keeps meta.xml from being empty, so a plain remove does not clear the way
    // either.
    QDir().mkpath(working() + QStringLiteral("/meta.xml/blocked"));
    saveLocal(QStringLiteral("Plan"));
    const QVariantMap failed = rec->last(AIRWebConstants::EVENT_SAVE_FAILED);
    EXPECT_EQ(failed.value(QStringLiteral("result")).toString(), QStringLiteral("Fault"));
    EXPECT_EQ(failed.value(QStringLiteral("type")).toString(),
              AIRWebController::STR_LOCAL_SAVE_FAILURE);
    EXPECT_EQ(failed.value(QStringLiteral("notice")).toString(), QStringLiteral("savefailed"));
    EXPECT_EQ(readFile(documents() + QStringLiteral("/Plan.zorv")), before);
    // This one completion belongs to the first save; the failed one must not add another.
    EXPECT_EQ(rec->count(AIRWebConstants::EVENT_SAVE_COMPLETE), 1);
}

// ---- server saves in batches ----------------------------------------------

class ServerSaveTest : public SaveTest {
protected:
    // The base SetUp creates the server, so it runs first. The document belongs to the account
    // that signIn() uses by default, and the request log is cleared last so that tests count their
    // own traffic only.
    void SetUp() override {
        SaveTest::SetUp();
        signIn();
        id = server->addPresentation(QStringLiteral("Plan"),
                                     {{QStringLiteral("content.xml"), "<slides/>"}},
                                     QStringLiteral("ann@example.org"));
        ManageModel::instance().strDocId = id;
        server->clearRequests();
    }
    // Saves to the server and waits for either outcome, leaving it to the caller to check which
    // one came. The changed entries are what goes up; the full parts are passed alongside.
    void saveServer(const QList<PackageFileEntry>& changed) {
        // The recorder keeps events from earlier saves, so the wait looks for a rise over this
        // count, not for a fixed number.
        const int before = rec->count(AIRWebConstants::EVENT_SAVE_COMPLETE) +
                           rec->count(AIRWebConstants::EVENT_SAVE_FAILED);
        store->initFileSave(false, true, QStringLiteral("Plan"), parts(), changed,
                            QStringLiteral("cb"));
        ASSERT_TRUE(waitFor([&] {
            return rec->count(AIRWebConstants::EVENT_SAVE_COMPLETE) +
                       rec->count(AIRWebConstants::EVENT_SAVE_FAILED) >
                   before;
        }));
        // Leaves time for stray requests or events after the result, so that later counts would
        // show them.
        settle();
    }
    // The entry names of each batch the server received.
    QList<QStringList> batches() {
        // Each request carries its archive as base64 text in a form field, which is decoded and
        // unpacked here. An archive that cannot be read still adds an empty list, so the number of
        // batches stays right.
        QList<QStringList> out;
        for (const auto& r : server->requestsTo(QStringLiteral("saveDocResourceZip.do"))) {
            const auto entries = ZipBytes::unzip(
                QByteArray::fromBase64(r.formValue(QStringLiteral("fileContent")).toLatin1())
                    .toStdString());
            QStringList names;
            if (entries)
                for (const auto& e : *entries)
                    names.append(QString::fromStdString(e.first));
            out.append(names);
        }
        return out;
    }
    QString id;
};

TEST_F(ServerSaveTest, PartsGoUpInBatchesOfAboutTwoMegabytes) {
    // A package of the same name but with different content stands on the device, to show that a
    // server save leaves it alone.
    makePackage(documents() + QStringLiteral("/Plan.zorv"),
                {{QStringLiteral("content.xml"), "<slides>device</slides>"}});
    const QByteArray before = readFile(documents() + QStringLiteral("/Plan.zorv"));
    auto changed = parts();
    // The batch holds about 1.5 MB after a.png, still under the limit, so b.png joins and brings
    // it to about 2.4 MB. Now the limit is passed, and c.png opens the second batch although it
    // has only 1000 bytes.
    changed.append({QStringLiteral("Pictures/a.png"), noise(1500000, 1)});
    changed.append({QStringLiteral("Pictures/b.png"), noise(900000, 2)});
    changed.append({QStringLiteral("Pictures/c.png"), noise(1000, 3)});
    saveServer(changed);
    // On failure the server's message is printed, since the count alone would not tell why the
    // save did not complete.
    ASSERT_EQ(rec->count(AIRWebConstants::EVENT_SAVE_COMPLETE), 1)
        << rec->last(AIRWebConstants::EVENT_SAVE_FAILED)
               .value(QStringLiteral("message"))
               .toString()
               .toStdString();
    EXPECT_EQ(rec->last(AIRWebConstants::EVENT_SAVE_COMPLETE)
                  .value(QStringLiteral("funcCallBack"))
                  .toString(),
              QStringLiteral("cb"));
    const auto sent = batches();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(0),
              (QStringList{QStringLiteral("content.xml"), QStringLiteral("meta.xml"),
                           QStringLiteral("META-INF/manifest.xml"),
                           QStringLiteral("Pictures/a.png"), QStringLiteral("Pictures/b.png")}));
    EXPECT_EQ(sent.at(1), QStringList{QStringLiteral("Pictures/c.png")});
    const auto request = server->requestsTo(QStringLiteral("saveDocResourceZip.do")).first();
    EXPECT_EQ(request.queryValue(QStringLiteral("docId")), id);
    EXPECT_TRUE(request.hasQuery(QStringLiteral("timeStamp")));
    const auto doc = server->presentation(id);
    // The server started with a bare slides element, so the theme attribute shows that the upload
    // replaced the part.
    EXPECT_EQ(doc->parts.value(QStringLiteral("content.xml")), "<slides theme=\"marvel\"/>");
    EXPECT_EQ(doc->parts.value(QStringLiteral("Pictures/b.png")), noise(900000, 2));
    // The package on the device is not touched by a server save.
    EXPECT_EQ(readFile(documents() + QStringLiteral("/Plan.zorv")), before);
    // The working folder does receive the new content, unlike the package.
    EXPECT_EQ(readFile(working() + QStringLiteral("/content.xml")), "<slides theme=\"marvel\"/>");
}

TEST_F(ServerSaveTest, BigEntriesTravelAloneOrWithThoseBefore) {
    // 2,500,000 bytes first: alone; after a small entry: with it.
    store->initFileSave(false, true, QStringLiteral("Plan"), {},
                        {{QStringLiteral("Pictures/big.png"), noise(2500000, 4)},
                         {QStringLiteral("Pictures/s.png"), noise(100, 5)},
                         {QStringLiteral("Pictures/big2.png"), noise(2500000, 6)}});
    // Allows 15 seconds, as about 5 MB of pictures have to be packed, encoded as base64 and sent.
    ASSERT_TRUE(
        waitFor([&] { return rec->count(AIRWebConstants::EVENT_SAVE_COMPLETE) == 1; }, 15000));
    // The size is looked at before an entry is added. The first picture fills a batch by itself;
    // the 100 bytes after it leave the next batch nearly empty, so the second big picture still
    // goes in.
    EXPECT_EQ(batches(), (QList<QStringList>{{QStringLiteral("Pictures/big.png")},
                                             {QStringLiteral("Pictures/s.png"),
                                              QStringLiteral("Pictures/big2.png")}}));
}

TEST_F(ServerSaveTest, FailedSecondBatchStopsAndItsPicturesGoUpNextTime) {
    auto changed = parts();
    // Each picture is larger than the limit by itself, which gives three batches: the parts with
    // a.png, then b.png, then c.png.
    changed.append({QStringLiteral("Pictures/a.png"), noise(2100000, 7)});
    changed.append({QStringLiteral("Pictures/b.png"), noise(2100000, 8)});
    changed.append({QStringLiteral("Pictures/c.png"), noise(2100000, 9)});
    // The first batch waits until the fault for the next one is in place.
    server->setFault(QStringLiteral("saveDocResourceZip.do"), DocServer::Fault::hang());
    store->initFileSave(false, true, QStringLiteral("Plan"), parts(), changed);
    // The first request must have reached the server before the fault is changed, or it would meet
    // the new fault instead of being held.
    ASSERT_TRUE(
        waitFor([&] { return server->countOf(QStringLiteral("saveDocResourceZip.do")) == 1; }));
    // Applies once, so the refusal hits the second batch and the save further down finds a working
    // server.
    server->setFault(
        QStringLiteral("saveDocResourceZip.do"),
        DocServer::Fault::status1(QStringLiteral("IGN099"), QStringLiteral("Storage full")).once());
    server->releaseHanging();
    ASSERT_TRUE(
        waitFor([&] { return rec->count(AIRWebConstants::EVENT_SAVE_FAILED) == 1; }, 15000));
    // Time for a third batch to show up if the store went on after the refusal.
    settle(300);
    EXPECT_EQ(server->countOf(QStringLiteral("saveDocResourceZip.do")), 2); // no third batch
    EXPECT_EQ(
        rec->last(AIRWebConstants::EVENT_SAVE_FAILED).value(QStringLiteral("type")).toString(),
        QStringLiteral("serverFailure"));
    QStringList unsent;
    for (const auto& p : store->unsentPictures())
        unsent.append(p.fileName);
    // b.png was refused and c.png never left the device; both stay queued. a.png was accepted and
    // is not kept.
    EXPECT_EQ(unsent,
              (QStringList{QStringLiteral("Pictures/b.png"), QStringLiteral("Pictures/c.png")}));

    // The next save hands over only the parts; the pictures go along.
    server->clearRequests();
    saveServer(parts());
    // The first completion in this test, because the earlier save ended in failure.
    ASSERT_EQ(rec->count(AIRWebConstants::EVENT_SAVE_COMPLETE), 1);
    QStringList all;
    // Batches are joined because it only matters which entries went up, not how they were divided.
    for (const auto& b : batches())
        all += b;
    EXPECT_TRUE(all.contains(QStringLiteral("Pictures/b.png")));
    EXPECT_TRUE(all.contains(QStringLiteral("Pictures/c.png")));
    EXPECT_FALSE(all.contains(QStringLiteral("Pictures/a.png")));
    EXPECT_TRUE(store->unsentPictures().isEmpty());
    EXPECT_EQ(server->presentation(id)->parts.value(QStringLiteral("Pictures/c.png")),
              noise(2100000, 9));
}

TEST_F(ServerSaveTest, NoEntriesCompleteAtOnce) {
    store->initFileSave(false, true, QStringLiteral("Plan"), {}, {});
    // Checked without waiting: with nothing to send, completion is reported before the call
    // returns.
    EXPECT_EQ(rec->count(AIRWebConstants::EVENT_SAVE_COMPLETE), 1);
    // Gives a request the chance to appear, so that the zero below means something.
    settle();
    EXPECT_EQ(server->countOf(QStringLiteral("saveDocResourceZip.do")), 0);
}

// The announced size must match the bytes actually produced, and the result must be readable both
// by the store's own reader and by a separate tool.
TEST(ZipBatchArchiveTest, KnowsItsLengthAndIsReadByOtherReaders) {
    ZipBatchArchive archive;
    EXPECT_EQ(archive.serialisedSize(), archive.serialise().size()); // an empty archive
    archive.add(QStringLiteral("content.xml"), "<slides/>");
    // The name has a letter that takes two bytes in UTF-8, so a size computed from characters
    // instead of bytes would come out too small.
    archive.add(QStringLiteral("Pictures/ä b.png"), noise(40000, 10));
    archive.add(QStringLiteral("empty.txt"), QByteArray());
    const QByteArray bytes = archive.serialise();
    EXPECT_EQ(archive.serialisedSize(), bytes.size());
    const auto read = entriesOf(bytes);
    EXPECT_EQ(read.value(QStringLiteral("Pictures/ä b.png")), noise(40000, 10));
    EXPECT_EQ(read.value(QStringLiteral("content.xml")), "<slides/>");
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    // The checks above have already run at this point; only the outside check depends on the tool.
    if (unzip.isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    QTemporaryDir dir;
    QFile f(dir.path() + QStringLiteral("/b.zip"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closed before the other process starts, so that all buffered bytes are in the file.
    f.close();
    QProcess p;
    // The -t option tests the archive without unpacking it, including the checksums, and q keeps
    // the output short. Any problem gives a non-zero exit code.
    p.start(unzip, {QStringLiteral("-tq"), f.fileName()});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
}

// ---- the local document list ----------------------------------------------

TEST_F(SaveTest, LocalListHoldsOnlyPackages) {
    writeFile(documents() + QStringLiteral("/Plan.zorv"), "p");
    writeFile(documents() + QStringLiteral("/notes.txt"), "n");
    writeFile(documents() + QStringLiteral("/Old.ZORV"), "o");
    // The ampersand, apostrophe and angle brackets are special in XML, so this name shows whether
    // attributes are escaped.
    writeFile(documents() + QStringLiteral("/Tom & Jerry's <best>.zorv"), "t");
    QDir().mkpath(documents() + QStringLiteral("/Sub.zorv"));
    // Reappears as the author attribute, since the files hold no author themselves.
    ManageModel::instance().strUserName = QStringLiteral("ann@example.org");
    store->getRecentDocumentsList();
    ASSERT_EQ(rec->count(AIRWebConstants::EVENT_DOCS_LIST_LOADED), 1);
    const QDomElement list = UIEvent::element(
        rec->last(AIRWebConstants::EVENT_DOCS_LIST_LOADED).value(QStringLiteral("xml")));
    EXPECT_EQ(list.tagName(), QStringLiteral("morwenhold"));
    // Well-formed through a round trip.
    const auto reparsed = Xml::parse(Xml::toCompactBytes(list));
    ASSERT_TRUE(reparsed.ok());
    // Sorted by name, so the test does not depend on the order in which the folder is read.
    QMap<QString, QDomElement> byName;
    for (const QDomElement& d :
         Xml::children(Xml::child(reparsed.value().documentElement(), QStringLiteral("documents"))))
        byName.insert(d.attribute(QStringLiteral("name")), d);
    EXPECT_EQ(byName.keys(), (QStringList{QStringLiteral("Plan.zorv"),
                                          QStringLiteral("Tom & Jerry's <best>.zorv")}));
    const QDomElement plan = byName.value(QStringLiteral("Plan.zorv"));
    EXPECT_EQ(plan.attribute(QStringLiteral("id")), QString());
    EXPECT_EQ(plan.attribute(QStringLiteral("type")), QStringLiteral("zorv"));
    EXPECT_EQ(plan.attribute(QStringLiteral("displayname")), QStringLiteral("Plan"));
    EXPECT_EQ(plan.attribute(QStringLiteral("author")), QStringLiteral("ann@example.org"));
    // The path is stored as a file URL and has to be turned back before it can be compared with a
    // local path.
    EXPECT_EQ(QUrl(plan.attribute(QStringLiteral("path"))).toLocalFile(),
              QFileInfo(documents() + QStringLiteral("/Plan.zorv")).absoluteFilePath());
    // The file holds the single letter p, hence a size of 1.
    EXPECT_EQ(Xml::child(plan, QStringLiteral("properties")).attribute(QStringLiteral("size")),
              QStringLiteral("1"));
    // The list's copy is not the store's own.
    EXPECT_NE(list, store->localDocumentList());
}

// Switches the time zone of the whole process for the length of a scope and then restores the
// former one.
class TimeZone {
public:
    // The old value and whether it was set are read in the initialisers, before the body
    // overwrites the variable.
    explicit TimeZone(const char* zone)
        : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        // The C library keeps the zone it has read; tzset() makes it look at the variable again.
        tzset();
    }
    ~TimeZone() {
        // An unset variable and an empty one can mean different zones, so the original state is
        // restored exactly.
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

TEST_F(SaveTest, DateTextUnderTwoTimeZones) {
    const QString file = documents() + QStringLiteral("/Plan.zorv");
    writeFile(file, "p");
    // A fixed moment in UTC, so the expected texts do not depend on the machine's own zone.
    const QDateTime moment(QDate(2005, 2, 1), QTime(8, 0), Qt::UTC);
    {
        // The inner block closes the file before the list is read.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(moment, QFileDevice::FileModificationTime));
    }
    // In TZ strings the sign counts hours west of Greenwich. PST8PDT is therefore eight hours
    // behind, turning 08:00 into 00:00, with no summer time in February; IST-5:30 is five and a
    // half hours ahead, giving 13:30.
    struct Case {
        const char* zone;
        QString text;
    } cases[] = {{"PST8PDT", QStringLiteral("Tue Feb 1 00:00:00 GMT-0800 2005")},
                 {"IST-5:30", QStringLiteral("Tue Feb 1 13:30:00 GMT+0530 2005")}};
    for (const Case& c : cases) {
        // Set before the list is built, because the text is written in the zone that holds at that
        // time. It is undone at the end of each round.
        TimeZone zone(c.zone);
        store->getRecentDocumentsList();
        const QDomElement doc = LocalDocumentList::find(store->localDocumentList().ownerDocument(),
                                                        QStringLiteral("Plan.zorv"));
        const QString text =
            Xml::child(doc, QStringLiteral("properties")).attribute(QStringLiteral("lastmodified"));
        EXPECT_EQ(text, c.text) << c.zone;
        const auto back = DateText::parse(text);
        ASSERT_TRUE(back.has_value());
        // The text carries its offset, so both zones must lead back to the same instant.
        EXPECT_EQ(back->toMSecsSinceEpoch(), moment.toMSecsSinceEpoch()) << c.zone;
    }
    // The form is right but the day does not exist; it must be refused, not rolled over into
    // March.
    EXPECT_FALSE(DateText::parse(QStringLiteral("Tue Feb 31 00:00:00 GMT-0800 2005")).has_value());
}

} // namespace
} // namespace zorv::test
