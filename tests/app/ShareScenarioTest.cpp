#include "ShellFixture.h"
#include "doclist/ZorvShare.h"
#include "model/QZEventConstants.h"
#include "store/server/ValidateLogin.h"
#include "ui/PlatformEvents.h"

namespace zorv::test {
namespace {

class ShareScenario : public ShellTest {};

// Share from the editor's menu: the shell opens the app's own popup in its
// slot, the popup publishes the presentation on the server, and a press
// outside closes it.
TEST_F(ShareScenario, TheShellOpensTheRealPopupWhichPublishesAndClosesOnAPressOutside) {
    factory->realShare = true;
    openInEditor("Plan");
    goOnline();
    server->addAccount("ann@example.com", "pw");
    bool signedIn = false;
    QObject owner;
    EventDispatcher::instance().addEventListener(&ValidateLogin::instance(),
                                                 QZEventConstants::EVENT_LOGIN_SUCCESS, &owner, "t",
                                                 [&](Event&) { signedIn = true; });
    ValidateLogin::instance().loginUser("ann@example.com", "pw");
    ASSERT_TRUE(waitUntil([&] { return signedIn; }));
    const QString id =
        server->addPresentation("Plan", {{"content.xml", "<slides/>"}}, "ann@example.com");
    ManageModel::instance().strDocId = id;
    requestView(factory->editor, QStringLiteral("zorvDocShare"));
    auto* popup = qobject_cast<ZorvShare*>(shell->popupSlot().popup());
    ASSERT_NE(popup, nullptr);
    EXPECT_GT(popup->width(), 0);
    // Centred on the shell.
    EXPECT_DOUBLE_EQ(popup->x(), (1024 - popup->width()) / 2);

    raise(popup->mainButton(), PlatformEvents::CLICK);
    ASSERT_TRUE(waitUntil([&] { return popup->isPublicDoc(); }));
    EXPECT_TRUE(server->presentation(id)->isPublic);

    QPointer<ZorvShare> watched = popup;
    pressOutsidePopup();
    EXPECT_FALSE(shell->popupSlot().isOpen());
    EXPECT_TRUE(!watched || watched->childItems().isEmpty());
}

} // namespace
} // namespace zorv::test
