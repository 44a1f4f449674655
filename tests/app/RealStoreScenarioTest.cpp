// The shell on the app's own document store (AIRWebController), offline,
// with fake screens: new, save under a name, open again, and a package
// handed over at start.
#include "RealStoreFixture.h"
#include "app/AppDocumentStore.h"
#include "store/AIRWebController.h"
#include "store/server/ValidateLogin.h"

#include <QDir>
#include <QFileInfo>

using namespace zorv;
using namespace zorv::test;

namespace {

// Runs the shell on the real document store through whole journeys: make a document, save it under
// a name, leave it, and open it again from the list or from a package handed over at start. Only
// the screens are fakes, so the tests play the user by calling them and by raising view requests.
// Each step waits until its screen exists and the overlay is gone, because the store answers from
// the event loop. The handed-over cases need two runs, the first one only to make the package.
class RealStoreTest : public RealStoreFixture {
protected:
    // "Handed.zorv", made and saved by a first run that has ended.
    QString packageOfAFirstRun() {
        start();
        // The waits go unchecked because a method that returns a value can't use ASSERT macros;
        // callers check that the package exists instead.
        until([this] { return factory->docList && !shell->isOverlayShown(); });
        factory->docList->create();
        until([this] { return factory->editor && !shell->isOverlayShown(); });
        requestView(factory->editor, QStringLiteral("docSave"));
        if (factory->prompt)
            factory->prompt->accept(QStringLiteral("Handed"));
        // The first run must end before the models are reset. The shell owns the factory, so the
        // factory pointer is of no use until the next start() sets it.
        shell.reset();
        resetModels();
        // As in SetUp, the offline monitor goes in after the reset and before the next start, so
        // the second run is offline too.
        ReachabilityMonitor::setFactory(
            [] { return std::make_unique<ManualReachabilityMonitor>(false); });
        return docs() + QStringLiteral("/Handed.zorv");
    }
};

TEST_F(RealStoreTest, NewSaveUnderANameAndOpenAgain) {
    start();
    ASSERT_TRUE(until([this] { return factory->docList && !shell->isOverlayShown(); }));
    EXPECT_NE(factory->store, nullptr); // the list gets the real store
    EXPECT_EQ(shell->currentView(), QStringLiteral("docListView"));

    factory->docList->create();
    ASSERT_TRUE(until([this] { return factory->editor && !shell->isOverlayShown(); }));
    // Set by hand, as the test makes no edit; the save has to clear it.
    ZorvModel::instance().hasChanges = true;
    requestView(factory->editor, QStringLiteral("docSave"));
    ASSERT_TRUE(factory->prompt);
    factory->prompt->accept(QStringLiteral("Plan"));
    EXPECT_TRUE(QFileInfo::exists(docs() + QStringLiteral("/Plan.zorv")));
    EXPECT_FALSE(QFileInfo::exists(docs() + QStringLiteral("/Plan.zorv.zorv")));
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
    EXPECT_FALSE(shell->isOverlayShown());

    // Back to the list, then open the package again.
    requestView(factory->editor, QStringLiteral("docListView"));
    ASSERT_TRUE(until([this] {
        return factory->docList && shell->editor() == nullptr && !shell->isOverlayShown();
    }));
    // Emptied so that the content checked below can only come from the package, not from what the
    // first editing left in the model.
    ZorvModel::instance().xmlDocContent = XmlTree();
    AIRWebController* controller = shell->store()->controller();
    controller->getRecentDocumentsList(); // as the list does when it shows the packages
    factory->docList->edit(QStringLiteral("Plan"));
    ASSERT_TRUE(until([this] { return factory->editor && !shell->isOverlayShown(); }));
    EXPECT_EQ(factory->editor->data.tagName(), QStringLiteral("slides"));
    EXPECT_EQ(ZorvModel::instance().xmlDocManifest.tagName(), QStringLiteral("manifest"));
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
}

TEST_F(RealStoreTest, HandedOverPackageAtStartOpensInTheEditor) {
    const QString package = packageOfAFirstRun();
    ASSERT_TRUE(QFileInfo::exists(package));

    // The store takes up a handed-over file for a stored account.
    ManageModel::instance().strUserName = QStringLiteral("ann@example.com");
    // Name and id go into the model before the account is written, since the write is given only
    // the password. Signing out comes last, so the start has the stored account to go by.
    ManageModel::instance().strUserId = QStringLiteral("7");
    ValidateLogin::writeStoredAccount(QStringLiteral("pw"));
    ManageModel::instance().signOut();
    start({package});
    ASSERT_TRUE(until([this] { return factory->editor && !shell->isOverlayShown(); }));
    // The start goes straight to the editor; no list is made on the way.
    EXPECT_EQ(factory->docLists, 0);
    EXPECT_EQ(ManageModel::instance().validateDocName(ManageModel::instance().strDocName),
              QStringLiteral("Handed"));
    EXPECT_EQ(shell->currentView(), QStringLiteral("editorView"));
}

TEST_F(RealStoreTest, HandedOverPackageOpensOnAFirstRunWithoutAnAccount) {
    const QString package = packageOfAFirstRun();
    ASSERT_TRUE(QFileInfo::exists(package));

    // No account stored, no Skip: the file still opens.
    ASSERT_FALSE(QFileInfo::exists(ValidateLogin::storedAccountFile()));
    start({package});
    ASSERT_TRUE(until([this] { return factory->editor && !shell->isOverlayShown(); }));
    EXPECT_EQ(ManageModel::instance().validateDocName(ManageModel::instance().strDocName),
              QStringLiteral("Handed"));
    EXPECT_EQ(shell->currentView(), QStringLiteral("editorView"));
}

TEST_F(RealStoreTest, BlanksAroundATextSurviveOpenSaveOpen) {
    start();
    ASSERT_TRUE(until([this] { return factory->docList && !shell->isOverlayShown(); }));
    factory->docList->create();
    ASSERT_TRUE(until([this] { return factory->editor && !shell->isOverlayShown(); }));
    // Looks the element up afresh on each call, because every open replaces the document and an
    // element kept from before would belong to the old one.
    const auto title = [] {
        return ZorvModel::instance()
            .xmlDocContent.firstChildElement(QStringLiteral("slide"))
            .firstChildElement(QStringLiteral("title"));
    };
    QDomElement t = title();
    ASSERT_FALSE(t.isNull());
    // All old text goes first, as text() joins every text node below the element. The element is a
    // handle on the model's own tree, so the change is what gets saved.
    while (t.hasChildNodes())
        t.removeChild(t.firstChild());
    t.appendChild(t.ownerDocument().createTextNode(QStringLiteral("  Plan for Q3 ")));
    ZorvModel::instance().hasChanges = true;
    requestView(factory->editor, QStringLiteral("docSave"));
    factory->prompt->accept(QStringLiteral("Blanks"));

    // Round 0 reads the first save; round 1 reads a save made from a loaded document, so blanks
    // lost in reading or in writing both show.
    for (int round = 0; round < 2; ++round) {
        requestView(factory->editor, QStringLiteral("docListView"));
        ASSERT_TRUE(until([this] {
            return factory->docList && shell->editor() == nullptr && !shell->isOverlayShown();
        }));
        ZorvModel::instance().xmlDocContent = XmlTree();
        shell->store()->controller()->getRecentDocumentsList();
        factory->docList->edit(QStringLiteral("Blanks"));
        ASSERT_TRUE(until([this] { return factory->editor && !shell->isOverlayShown(); }));
        EXPECT_EQ(title().text(), QStringLiteral("  Plan for Q3 ")) << "round " << round;
        // Indentation between elements is still no text of its own.
        EXPECT_TRUE(ZorvModel::instance().xmlDocContent.firstChild().isElement());
        ZorvModel::instance().hasChanges = true;
        requestView(factory->editor, QStringLiteral("docSave"));
        ASSERT_FALSE(shell->isOverlayShown());
    }
}

} // namespace
