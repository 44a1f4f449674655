/*
 * Drives EditorTopMenu::rename() against a test server and checks the request it receives and the
 * name kept in ManageModel. SetUp starts the server first, because its address goes into
 * appBaseURL; each test sets the server's answer before renaming. The request runs asynchronously,
 * so results are read only after renamed() has returned true.
 */
#ifdef ZORV_HAVE_DOCSERVER

#include "EditorFixture.h"
#include "TestSupport.h"
#include "docserver/DocServer.h"
#include "editor/EditorTopMenu.h"

namespace zorv::test {

class ServerRenameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        auto& mm = ManageModel::instance();
        mm.appBaseURL = server.baseUrl();
        mm.strDocName = QStringLiteral("Plan");
        // The space and the ampersand would damage the query if they were sent unencoded.
        mm.strDocId = QStringLiteral("d 1&");
        mm.isNetStatus = true;
        ZorvModel::instance().hasChanges = false;
        scene = std::make_unique<QGraphicsScene>();
        menu = new EditorTopMenu();
        scene->addItem(menu);
    }
    void TearDown() override {
        // Deleting the item also takes it out of the scene, which therefore does not delete it
        // again.
        delete menu;
        ManageModel::instance().clear();
        ManageModel::instance().isNetStatus = false;
        ManageModel::instance().appBaseURL.clear();
        server.stop();
    }
    // Waits for the request to arrive first, since renamePending() alone could read false before
    // anything was sent.
    bool renamed() {
        return waitFor([&] { return !server.requests().isEmpty(); }) &&
               waitFor([&] { return !menu->renamePending(); });
    }
    DocServer server;
    std::unique_ptr<QGraphicsScene> scene;
    EditorTopMenu* menu = nullptr;
};

TEST_F(ServerRenameTest, SuccessTakesTheNewNameAndSendsEncodedValues) {
    server.setFault(QStringLiteral("renameX.do"),
                    DocServer::Fault::withBody("<response status=\"0\"/>"));
    menu->rename(QStringLiteral("New plan"), true);
    ASSERT_TRUE(renamed());
    const auto req = server.requests().first();
    EXPECT_EQ(req.endpoint, "renameX.do");
    EXPECT_EQ(req.queryValue("docId"), "d 1&");
    EXPECT_EQ(req.queryValue("newName"), "New plan");
    EXPECT_EQ(ManageModel::instance().strDocName, "New plan");
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
}

TEST_F(ServerRenameTest, FailureKeepsTheName) {
    server.setFault(QStringLiteral("renameX.do"), DocServer::Fault::httpError(500));
    menu->rename(QStringLiteral("Other"), true);
    ASSERT_TRUE(renamed());
    EXPECT_EQ(ManageModel::instance().strDocName, "Plan");
}

} // namespace zorv::test

#endif
