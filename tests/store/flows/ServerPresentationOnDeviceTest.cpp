// A server presentation kept on the device: pictures saved offline reach the
// server later, and its package never takes the place of another one.
#include "FlowFixture.h"
#include "platform/Xml.h"
#include "store/package/LocalPackageName.h"
#include "store/server/ServerPictureRecord.h"

namespace zorv::test {
namespace {

// Runs a store through server opens, offline and online saves and a simulated restart, then checks
// the packages on disk, the parts the server holds and the recorded events. The XML builders give
// content and manifest the same picture names, and the fixture puts a presentation with one
// picture on the server before each flow. A flow switches between online and offline through the
// shared ManageModel flag. Event counts must be read before the call they belong to, because the
// waits look for a rise above that number. The last test needs no store and checks file-safe names
// from a table.
QByteArray contentNaming(const QStringList& pictures) {
    QByteArray out = "<slides theme=\"marvel\"><slide type=\"top\"><title>Plan</title></slide>";
    for (const QString& p : pictures)
        out += "<slide type=\"content\"><title>t</title><image><path>" + p.toUtf8() +
               "</path></image></slide>";
    return out + "</slides>";
}

QByteArray manifestNaming(const QStringList& pictures) {
    QByteArray out = "<manifest><file type=\"text/xml\" path=\"content.xml\"/>";
    for (const QString& p : pictures)
        out += "<file type=\"image/jpeg\" path=\"" + p.toUtf8() + "\"/>";
    return out + "</manifest>";
}

// The entries hold XML alone. Picture bytes are not among them, so a test that adds a picture
// writes it into the working folder before saving. The parse results are used unchecked and names
// go in unescaped, so a name with an ampersand, a quote or an angle bracket must not be passed.
QList<PackageFileEntry> partsNaming(const QStringList& pictures) {
    return {{QStringLiteral("content.xml"), QDomNode(Xml::parse(contentNaming(pictures)).value())},
            {QStringLiteral("meta.xml"), QDomNode(Xml::parse(QByteArray("<meta/>")).value())},
            {QStringLiteral("META-INF/manifest.xml"),
             QDomNode(Xml::parse(manifestNaming(pictures)).value())}};
}

// kP1 is on the server from the start and kP2 is added on the device, which lets a test tell old
// pictures from new ones in what is sent.
const QString kP1 = QStringLiteral("Pictures/_QVRN_p1.png");
const QString kP2 = QStringLiteral("Pictures/_QVRN_p2.png");

class ServerPresentationOnDeviceTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        signIn();
        id = server->addPresentation(
            QStringLiteral("Plan"),
            {{QStringLiteral("content.xml"), contentNaming({kP1})},
             {QStringLiteral("META-INF/manifest.xml"), manifestNaming({kP1})},
             {kP1, "p1-bytes"}},
            QStringLiteral("ann@example.org"));
        // A fixed first stamp lets a test prove that a save to the server changed it.
        server->updatePresentation(
            id, [](DocServer::Presentation& p) { p.stamp = QStringLiteral("ts-1"); });
    }
    // Pass the count taken before the open; otherwise a load event from an earlier open would
    // satisfy the wait. A failed ASSERT leaves this helper but not the calling test. The result
    // field is checked as well, since the arrival of the event alone does not show success.
    void waitForOpen(int before) {
        ASSERT_TRUE(
            waitFor([&] { return rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED) > before; }));
        ASSERT_EQ(rec->last(AIRWebConstants::EVENT_DOC_XML_LOADED)
                      .value(QStringLiteral("result"))
                      .toString(),
                  QStringLiteral("Success"));
    }
    // The document name is read from ManageModel at the moment of the call, so an open has to come
    // first. A save that ends in the failure event does not raise this count and so does not
    // satisfy the wait.
    void save(bool toServer, const QList<PackageFileEntry>& entries) {
        const int before = rec->count(AIRWebConstants::EVENT_SAVE_COMPLETE);
        store->initFileSave(false, toServer, ManageModel::instance().strDocName, entries, entries);
        ASSERT_TRUE(
            waitFor([&] { return rec->count(AIRWebConstants::EVENT_SAVE_COMPLETE) > before; }));
    }
    // A new run: a fresh store on an emptied working folder.
    void restart() {
        // The recorder goes before the store because it was built on the store's raw pointer.
        rec.reset();
        store.reset();
        // These singletons outlive the store, so they are cleared by hand; otherwise the new run
        // would still know the old name, id and permissions. The network flag is not reset here,
        // and the tests set it after the restart.
        DocPermissionEnforcer::instance().clear();
        ManageModel::instance().strDocName.clear();
        ManageModel::instance().strDocId.clear();
        store = std::make_unique<AIRWebController>();
        store->setDocumentFile(QStringLiteral("content.xml"), QString());
        store->setDocumentFile(QStringLiteral("manifest.xml"), QStringLiteral("META-INF/"));
        store->setTemporaryFolder(AIRWebController::defaultTemporaryFolder());
        // The new recorder counts from zero, so a count taken before the restart must be read
        // again before the next wait.
        rec = std::make_unique<Recorder>(store.get(),
                                         QList<EventName>{AIRWebConstants::EVENT_DOC_XML_LOADED,
                                                          AIRWebConstants::EVENT_SAVE_COMPLETE,
                                                          AIRWebConstants::EVENT_SAVE_FAILED});
    }
    // Unpacks the base64 zip in the fileContent field of each logged upload and gathers the entry
    // names. A request whose content does not unzip adds no names.
    QStringList sentNames() {
        QStringList names;
        for (const auto& r : server->requestsTo(QStringLiteral("saveDocResourceZip.do"))) {
            const auto entries = ZipBytes::unzip(
                QByteArray::fromBase64(r.formValue(QStringLiteral("fileContent")).toLatin1())
                    .toStdString());
            if (entries)
                for (const auto& e : *entries)
                    names.append(QString::fromStdString(e.first));
        }
        return names;
    }
    QString id;
};

TEST_F(ServerPresentationOnDeviceTest, PictureSavedOfflineReachesTheServerAfterARestart) {
    // Opened from the server, a picture added, saved while offline.
    ManageModel::instance().isNetStatus = true;
    int before = rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED);
    store->initOpenFile(id, false);
    waitForOpen(before);
    // kP2 already starts with "Pictures/", so the file lands in the working folder at the same
    // relative path that content and manifest use for it.
    writeFile(working() + QLatin1Char('/') + kP2, "p2-bytes");
    ManageModel::instance().isNetStatus = false;
    save(false, partsNaming({kP1, kP2}));
    const auto package = entriesOf(readFile(documents() + QStringLiteral("/Plan.zorv")));
    EXPECT_EQ(package.value(kP2), "p2-bytes");
    EXPECT_TRUE(package.contains(ServerPictureRecord::FILE_NAME));

    // Next run, online: the package opens, a save goes to the server.
    restart();
    ManageModel::instance().isNetStatus = true;
    before = rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED);
    store->getRecentDocumentsList();
    store->initOpenLocalFile(QStringLiteral("Plan.zorv"));
    waitForOpen(before);
    // The restart emptied the id, so a match here shows that opening the local package linked the
    // store to the server presentation again.
    ASSERT_EQ(ManageModel::instance().strDocId, id);
    // Emptied just before the save, so that sentNames sees the uploads of this save and no earlier
    // ones.
    server->clearRequests();
    save(true, partsNaming({kP1, kP2}));

    const auto doc = server->presentation(id);
    const QDomDocument content =
        Xml::parse(doc->parts.value(QStringLiteral("content.xml"))).value();
    const QStringList named = ServerPictureRecord::namedPictures(content, QDomNode());
    ASSERT_EQ(named, (QStringList{kP1, kP2}));
    // A name in the content without a part of that name would be a slide pointing at a picture the
    // server does not have.
    for (const QString& picture : named)
        EXPECT_TRUE(doc->parts.contains(picture)) << picture.toStdString();
    EXPECT_EQ(doc->parts.value(kP2), "p2-bytes");
    // What the server already held does not travel again.
    EXPECT_FALSE(sentNames().contains(kP1));

    // A second save has nothing new to send.
    server->clearRequests();
    save(true, partsNaming({kP1, kP2}));
    EXPECT_FALSE(sentNames().contains(kP2));
}

TEST_F(ServerPresentationOnDeviceTest, OfflineSaveAfterAServerSaveIsNotReplacedOnTheNextOpen) {
    ManageModel::instance().isNetStatus = true;
    int before = rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED);
    store->initOpenFile(id, false);
    waitForOpen(before);
    save(true, partsNaming({kP1}));
    // The online save must yield a stamp other than "ts-1", and docInfo.xml in the working folder
    // must carry that same new stamp.
    const QString stamp = server->presentation(id)->stamp;
    ASSERT_NE(stamp, QStringLiteral("ts-1"));
    EXPECT_TRUE(readFile(working() + QStringLiteral("/docInfo.xml"))
                    .contains("<tsRef>" + stamp.toUtf8() + "</tsRef>"));

    // Edited further and saved on the device while offline.
    writeFile(working() + QLatin1Char('/') + kP2, "p2-bytes");
    ManageModel::instance().isNetStatus = false;
    save(false, partsNaming({kP1, kP2}));

    // Next run, online: the device's copy is the newer one and opens as it is.
    restart();
    ManageModel::instance().isNetStatus = true;
    server->clearRequests();
    before = rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED);
    store->getRecentDocumentsList();
    store->initOpenLocalFile(QStringLiteral("Plan.zorv"));
    waitForOpen(before);
    // The server's content names kP1 alone after the online save. Had it been downloaded over the
    // device's copy, the two checks below would miss kP2.
    EXPECT_EQ(server->countOf(QStringLiteral("downloadDocumentResourceZip.do")), 0);
    EXPECT_EQ(readFile(working() + QLatin1Char('/') + kP2), "p2-bytes");
    EXPECT_TRUE(readFile(working() + QStringLiteral("/content.xml")).contains(kP2.toUtf8()));
}

TEST_F(ServerPresentationOnDeviceTest, OfflineSaveNeverReplacesAnUnrelatedPackage) {
    // This package has the same name as the server presentation but nothing that ties it to the
    // server. Its bytes are kept to show later that it was not touched.
    makePackage(documents() + QStringLiteral("/Plan.zorv"),
                {{QStringLiteral("content.xml"), "<slides>mine</slides>"}});
    const QByteArray mine = readFile(documents() + QStringLiteral("/Plan.zorv"));
    ManageModel::instance().isNetStatus = true;
    const int before = rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED);
    store->initOpenFile(id, false);
    waitForOpen(before);
    ManageModel::instance().isNetStatus = false;
    store->getRecentDocumentsList();
    save(false, partsNaming({kP1}));
    EXPECT_EQ(readFile(documents() + QStringLiteral("/Plan.zorv")), mine);
    ASSERT_TRUE(QFileInfo::exists(documents() + QStringLiteral("/Plan 2.zorv")));
    // The id stored in "Plan 2.zorv" marks it as this presentation's package although its file
    // name differs from the title, which stays "Plan".
    EXPECT_EQ(LocalPackageName::serverIdOf(documents() + QStringLiteral("/Plan 2.zorv")), id);
    EXPECT_EQ(ManageModel::instance().strDocName, QStringLiteral("Plan"));
    // The next offline save finds its own package again.
    save(false, partsNaming({kP1}));
    // The whole listing is compared, so a second save that went to a further file such as "Plan
    // 3.zorv" would fail here. Names come sorted, and the space in "Plan 2" sorts before the dot
    // in "Plan.zorv".
    EXPECT_EQ(QDir(documents()).entryList(QDir::Files),
              (QStringList{QStringLiteral("Plan 2.zorv"), QStringLiteral("Plan.zorv")}));
    EXPECT_EQ(rec->count(AIRWebConstants::EVENT_SAVE_FAILED), 0);
}

TEST_F(ServerPresentationOnDeviceTest, NameAFileCannotHoldIsSavedUnderAFileSafeForm) {
    server->updatePresentation(
        id, [](DocServer::Presentation& p) { p.name = QStringLiteral("Q3/Q4 plan"); });
    ManageModel::instance().isNetStatus = true;
    const int before = rec->count(AIRWebConstants::EVENT_DOC_XML_LOADED);
    store->initOpenFile(id, false);
    waitForOpen(before);
    ASSERT_EQ(ManageModel::instance().strDocName, QStringLiteral("Q3/Q4 plan"));
    ManageModel::instance().isNetStatus = false;
    save(false, partsNaming({kP1}));
    // A slash kept in the file name would be read as a folder "Q3". The file gets a hyphen
    // instead, while the title in ManageModel keeps its slash.
    EXPECT_EQ(QDir(documents()).entryList(QDir::Files), QStringList{"Q3-Q4 plan.zorv"});
    EXPECT_EQ(ManageModel::instance().strDocName, QStringLiteral("Q3/Q4 plan"));
    // The report names the file it went to, for the user to see.
    const QVariantMap done = rec->last(AIRWebConstants::EVENT_SAVE_COMPLETE);
    EXPECT_EQ(done.value(AIRWebController::KEY_SAVED_AS).toString(), QStringLiteral("Q3-Q4 plan"));
    // The file name differs from the title because of its characters, not because another package
    // held the name, so the taken flag stays false.
    EXPECT_FALSE(done.value(AIRWebController::KEY_NAME_TAKEN).toBool());
}

TEST(LocalPackageNameTest, FileSafeForms) {
    // Separators, reserved characters and the tab each become a hyphen. Outer spaces and dots are
    // dropped: "../up" loses its two dots and its slash turns into the hyphen of "-up". When
    // nothing remains, as with "...", the name is "Untitled". Accented letters stay as they are.
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("Q3/Q4 plan"), QStringLiteral("Q3-Q4 plan")},
        {QStringLiteral("a\\b:c*d?e\"f<g>h|i"), QStringLiteral("a-b-c-d-e-f-g-h-i")},
        {QStringLiteral("../up"), QStringLiteral("-up")},
        {QStringLiteral("  Plan.  "), QStringLiteral("Plan")},
        {QStringLiteral("tab\there"), QStringLiteral("tab-here")},
        {QStringLiteral("..."), QStringLiteral("Untitled")},
        {QString(), QStringLiteral("Untitled")},
        {QStringLiteral("Día ünd Nacht"), QStringLiteral("Día ünd Nacht")},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(LocalPackageName::fileSafe(name), safe) << name.toStdString();
}

} // namespace
} // namespace zorv::test
