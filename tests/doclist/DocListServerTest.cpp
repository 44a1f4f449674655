/*
 * Runs the document list screen against the loopback server: loading, uploading, downloading,
 * duplicating, deleting and signing out. Requests are answered asynchronously, so a test triggers
 * an action, waits for a visible effect such as a row, notice or recorded request, and then checks
 * what the server received and what the screen and models hold. Some tests load the list and press
 * its buttons, while others set the current document in ManageModel and call rowAction directly.
 */
#include "DocListServerFixture.h"
#include "model/AppScaleValue.h"

using namespace zorv;
using zorv::test::DocServer;
using zorv::test::waitFor;

namespace {

class DocListServerTest : public zorv::test::DocListServerFixture {
protected:
    // The shipped sample serves as a genuine package to upload, and as the reference for the bytes
    // that the server receives.
    QByteArray sampleBytes() {
        QFile f(Paths::instance().appFile(QStringLiteral("assets/sampledoc/Sample zorv.zorv")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Stores a minimal presentation under the test account and returns the id the server gave it.
    QString addServerDoc(const QString& name) {
        return server.addPresentation(
            name, {{QStringLiteral("content.xml"), QByteArray("<slides/>")}}, kUser);
    }
    // Answers the open name prompt with a name.
    void answerPrompt(const QString& name) {
        auto* prompt = dynamic_cast<PopupFileOption*>(screen->popup());
        ASSERT_NE(prompt, nullptr);
        // The prompt can open with the current name already in the field, so it is emptied first,
        // or the typed text would be mixed with it.
        prompt->nameField()->setText(QString());
        typeInto(prompt->nameField(), name);
        clickOn(prompt->checkButton());
    }
};

TEST_F(DocListServerTest, OnlineListAlternatesItsSortOrderPerScreen) {
    signIn();
    addServerDoc(QStringLiteral("Roadmap"));
    addServerDoc(QStringLiteral("Budget"));
    makeScreenWithoutSample();
    screen->updateWebOptions();
    EXPECT_TRUE(screen->onlineToggle()->isVisible());
    EXPECT_EQ(screen->loginButton()->label(), kUser);
    screen->init(true);
    ASSERT_TRUE(waitFor([&] { return screen->rows().size() == 2; }));
    EXPECT_EQ(rowNames(), (QStringList{"Budget", "Roadmap"}));
    EXPECT_TRUE(screen->rows()[0]->isServerRow());
    screen->init(true);
    // Two rows are already there from the first load, so waiting for the row count would return at
    // once. The request count and the reversed order show that the second reply has arrived.
    ASSERT_TRUE(waitFor([&] {
        return server.countOf("getDocumentsX.do") == 2 &&
               rowNames() == QStringList{"Roadmap", "Budget"};
    }));
    screen->clear();
    delete screen;
    screen = nullptr;
    makeScreenWithoutSample();
    screen->init(true);
    ASSERT_TRUE(waitFor([&] { return server.countOf("getDocumentsX.do") == 3; }));
    const auto requests = server.requestsTo("getDocumentsX.do");
    const QStringList orders{requests[0].formValue("sortOrder"), requests[1].formValue("sortOrder"),
                             requests[2].formValue("sortOrder")};
    // The same screen asks for ASC and then DESC, and a new screen starts again at ASC, so the
    // alternation belongs to the screen and not to the models.
    EXPECT_EQ(orders, (QStringList{"ASC", "DESC", "ASC"}));
    EXPECT_EQ(requests[0].formValue("context"), QStringLiteral("all"));
    EXPECT_EQ(requests[0].formValue("sortBy"), QStringLiteral("doc.name"));
    EXPECT_EQ(requests[0].formValue("filterName[0]"), QStringLiteral("doc.type"));
    EXPECT_EQ(requests[0].formValue("filterValue[0]"), QStringLiteral("zorv"));
    // The time stamp changes from run to run, so it is only checked for being there.
    EXPECT_FALSE(requests[0].formValue("timeStamp").isEmpty());
}

TEST_F(DocListServerTest, ExpiredSessionAsksForSignInAndShowsTheLogo) {
    // The flag is set without calling signIn, so no session exists and the server turns the list
    // request down.
    ValidateLogin::instance().webEnable = true; // believed signed in, unknown to the server
    makeScreenWithoutSample();
    screen->init(true);
    ASSERT_TRUE(waitFor([&] { return !eventsNamed("viewChangeHandler").isEmpty(); }));
    EXPECT_EQ(eventsNamed("viewChangeHandler")[0].value("screen"), QVariant("loginView"));
    EXPECT_TRUE(screen->rows().isEmpty());
    EXPECT_NE(screen->emptyLogo(), nullptr);
}

TEST_F(DocListServerTest, OtherFailuresShowTheMessageAndKeepTheRows) {
    signIn();
    addServerDoc(QStringLiteral("Keep"));
    makeScreenWithoutSample();
    screen->init(true);
    ASSERT_TRUE(waitFor([&] { return screen->rows().size() == 1; }));
    // From here on the server answers the list request with something that is not XML, which is a
    // failure other than an expired session.
    server.setFault("getDocumentsX.do", DocServer::Fault::notXml());
    screen->init(true);
    ASSERT_TRUE(waitFor([&] { return !lastNotice().isEmpty(); }));
    EXPECT_EQ(lastNotice(), QStringLiteral("Server failure. Please try after some time"));
    // The rows of the earlier load stay, so a passing server fault does not empty the list; an
    // expired session, in the test above, shows the logo instead.
    EXPECT_EQ(rowNames(), QStringList{"Keep"});
}

TEST_F(DocListServerTest, SaveOnlineStartsWithTheWholeCurrentName) {
    signIn();
    const QString name = QStringLiteral("Quarterly review of the northern sales region 2026");
    writePackage(name, sampleBytes());
    makeScreenWithoutSample();
    screen->init();
    clickOn(screen->rows().first()->buttons()[4]); // Upload
    auto* prompt = dynamic_cast<PopupFileOption*>(screen->popup());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->nameField()->text(), name);
    // Confirmed without typing, so the long name has to reach the server exactly as the field
    // offered it, with nothing cut off.
    clickOn(prompt->checkButton());
    ASSERT_TRUE(waitFor([&] { return !lastNotice().isEmpty(); }));
    EXPECT_EQ(lastNotice(), notice("uploadsuccess"));
    const auto uploads = server.requestsTo("secureDocumentNewDocImportAIRX.do");
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads[0].formValue("docName"), name);
}

TEST_F(DocListServerTest, UploadSendsTheTypedNameAndLeavesThePackage) {
    signIn();
    writePackage(QStringLiteral("Local deck"), sampleBytes());
    makeScreenWithoutSample();
    screen->init();
    clickOn(screen->rows().first()->buttons()[4]); // Upload
    answerPrompt(QStringLiteral("Cloud deck"));
    ASSERT_TRUE(waitFor([&] { return !lastNotice().isEmpty(); }));
    EXPECT_EQ(lastNotice(), notice("uploadsuccess"));
    const auto uploads = server.requestsTo("secureDocumentNewDocImportAIRX.do");
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads[0].formValue("docName"), QStringLiteral("Cloud deck"));
    EXPECT_EQ(uploads[0].formValue("docType"), QStringLiteral("ZORV"));
    EXPECT_TRUE(uploads[0].hasQuery("timeStamp"));
    const QString b64 = uploads[0].formValue("zippedData");
    // The base64 text is wrapped, with its first line break after 76 characters. The decoding
    // below still works because QByteArray::fromBase64 skips characters outside the alphabet by
    // default.
    EXPECT_EQ(b64.indexOf('\n'), 76);
    EXPECT_EQ(QByteArray::fromBase64(b64.toLatin1()), sampleBytes());
    bool found = false;
    for (const auto& p : server.presentations())
        found |= p.name == QLatin1String("Cloud deck");
    EXPECT_TRUE(found);
    EXPECT_TRUE(hasPackage(QStringLiteral("Local deck")));
    // The typed name becomes the current one, while the package on disk keeps its old name.
    EXPECT_EQ(ManageModel::instance().strDocName, QStringLiteral("Cloud deck"));
    EXPECT_EQ(eventsNamed("progressBarUpdate").last().value("show"), QVariant(false));
}

TEST_F(DocListServerTest, DownloadWritesThePackageWithoutReplacingOne) {
    signIn();
    const QString id = addServerDoc(QStringLiteral("Remote"));
    makeScreenWithoutSample();
    screen->init(true);
    ASSERT_TRUE(waitFor([&] { return screen->rows().size() == 1; }));
    EXPECT_EQ(screen->rows().first()->buttons()[4]->label(), QStringLiteral("Download"));
    clickOn(screen->rows().first()->buttons()[4]);
    // Pressing the button makes the row current, and its id is what the download then uses.
    EXPECT_EQ(ManageModel::instance().strDocId, id);
    answerPrompt(QStringLiteral("Here"));
    ASSERT_TRUE(waitFor([&] { return hasPackage(QStringLiteral("Here")); }));
    EXPECT_EQ(lastNotice(), notice("downloadedsuccess"));
    EXPECT_EQ(server.requestsTo("exportDoc.do")[0].queryValue("exportDocType"),
              QStringLiteral("zorv"));
    // A second download of the same name keeps the first package.
    QFile first(QDir(docs).filePath(QStringLiteral("Here.zorv")));
    // The current id is still set, so the same action downloads again. The name "Here" is taken,
    // so the second package is written as "Here 2".
    screen->rowAction(QStringLiteral("uploadDownloadDoc"));
    answerPrompt(QStringLiteral("Here"));
    ASSERT_TRUE(waitFor([&] { return hasPackage(QStringLiteral("Here 2")); }));
}

TEST_F(DocListServerTest, FailedDownloadWritesNothing) {
    signIn();
    makeScreenWithoutSample();
    // An id that no presentation on the server has. It is set by hand because no row could supply
    // it, and being non-empty it marks the current document as a server one.
    ManageModel::instance().strDocId = QStringLiteral("404404");
    screen->rowAction(QStringLiteral("uploadDownloadDoc"));
    answerPrompt(QStringLiteral("Nothing"));
    ASSERT_TRUE(waitFor([&] { return !lastNotice().isEmpty(); }));
    EXPECT_EQ(lastNotice(), notice("serverfailure"));
    // The failed reply must not leave an empty or broken package behind.
    EXPECT_FALSE(hasPackage(QStringLiteral("Nothing")));
}

TEST_F(DocListServerTest, ServerDuplicateOpensTheCopy) {
    signIn();
    const QString id = addServerDoc(QStringLiteral("Original"));
    makeScreenWithoutSample();
    // The name and id are set directly, which stands for choosing the row, so the list need not be
    // loaded.
    ManageModel::instance().strDocName = QStringLiteral("Original");
    ManageModel::instance().strDocId = id;
    screen->rowAction(QStringLiteral("duplicateDoc"));
    answerPrompt(QStringLiteral("Second"));
    ASSERT_TRUE(waitFor([&] { return !eventsNamed("openDocFromDocList").isEmpty(); }));
    EXPECT_EQ(eventsNamed("openDocFromDocList")[0].value("type"), QVariant("editDoc"));
    // By the time the open request is raised, the current id has moved from the original to the
    // copy.
    const QString copy = ManageModel::instance().strDocId;
    EXPECT_NE(copy, id);
    ASSERT_TRUE(server.presentation(copy).has_value());
    EXPECT_EQ(server.presentation(copy)->name, QStringLiteral("Second"));
    // The copy is opened as a server document, whereas Edit on a local row leaves this flag off.
    EXPECT_TRUE(ZorvModel::instance().isWebEnabled);
}

TEST_F(DocListServerTest, ServerDeleteOfflineSendsNothingOnlineReloads) {
    signIn();
    const QString id = addServerDoc(QStringLiteral("Doomed"));
    makeScreenWithoutSample();
    ManageModel::instance().strDocName = QStringLiteral("Doomed");
    ManageModel::instance().strDocId = id;
    // Offline is set before the question is answered. The notice then comes at once, without a
    // wait, and no delete request goes out.
    ManageModel::instance().isNetStatus = false;
    screen->rowAction(QStringLiteral("deleteDoc"));
    clickOn(dynamic_cast<PopupCustomAlert*>(screen->popup())->yesButton());
    EXPECT_EQ(lastNotice(), notice("nointernetconnection"));
    EXPECT_EQ(server.countOf("deleteDocsX.do"), 0);

    ManageModel::instance().isNetStatus = true;
    screen->rowAction(QStringLiteral("deleteDoc"));
    clickOn(dynamic_cast<PopupCustomAlert*>(screen->popup())->yesButton());
    // The list was never loaded in this test, so the first list request can only be the reload
    // that follows the delete. Waiting for it means the delete has been answered too.
    ASSERT_TRUE(waitFor([&] { return server.countOf("getDocumentsX.do") == 1; }));
    EXPECT_EQ(server.requestsTo("deleteDocsX.do")[0].queryValue("docIds"), id);
    EXPECT_FALSE(server.presentation(id).has_value());
}

TEST_F(DocListServerTest, LogoutHidesTheAccountControlsAndTellsTheShell) {
    signIn();
    makeScreenWithoutSample();
    // Brings the account controls in line with the sign-in state; the logout button is pressed
    // next and must be visible.
    screen->updateWebOptions();
    ASSERT_TRUE(screen->logoutButton()->isVisible());
    // The switch has its band under the top bar while it is offered.
    EXPECT_DOUBLE_EQ(screen->list()->y(), AppScaleValue::INT_MAIN_MENU_HEIGHT);
    clickOn(screen->logoutButton());
    ASSERT_TRUE(waitFor([&] { return !eventsNamed("logoutSuccess").isEmpty(); }));
    EXPECT_FALSE(screen->onlineToggle()->isVisible());
    // With the switch gone its band closes, and the list moves up from the full menu height to
    // half of it.
    EXPECT_DOUBLE_EQ(screen->list()->y(), AppScaleValue::INT_MAIN_MENU_HEIGHT / 2);
    EXPECT_FALSE(screen->logoutButton()->isVisible());
    EXPECT_EQ(screen->loginButton()->label(), QStringLiteral("Login"));
}

TEST_F(DocListServerTest, OnlineToggleWithoutSignInAsksForIt) {
    makeScreenWithoutSample();
    // The switch as a remembered account offers it, laid out again with its band.
    screen->localToggle()->setVisible(true);
    screen->onlineToggle()->setVisible(true);
    // One unit is taken off the width so that the size really changes and the screen lays itself
    // out again.
    screen->setSize(screen->width() - 1, screen->height());
    clickOn(screen->onlineToggle());
    // The switch falls back to local, since nothing can be listed online before a sign-in; the
    // login view is requested instead.
    EXPECT_FALSE(screen->onlineToggle()->selected());
    EXPECT_TRUE(screen->localToggle()->selected());
    ASSERT_FALSE(eventsNamed("viewChangeHandler").isEmpty());
    EXPECT_EQ(eventsNamed("viewChangeHandler").last().value("screen"), QVariant("loginView"));
}

} // namespace
