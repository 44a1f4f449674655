// The shell's silent sign-in follows the store's rule: without the
// remembered password there is no sign-in, and the account is kept.
#include "ShellFixture.h"
#include "platform/CredentialStore.h"

#include <QFileInfo>

using namespace zorv;
using namespace zorv::test;

namespace {

class SilentSignInRuleTest : public ShellTest {};

TEST_F(SilentSignInRuleTest, MissingPasswordSkipsTheSilentSignInAndKeepsTheAccount) {
    goOnline();
    server->addAccount(QStringLiteral("ann@example.com"), QStringLiteral("s3cret"));
    ManageModel::instance().strUserName = QStringLiteral("ann@example.com");
    ManageModel::instance().strUserId = QStringLiteral("7");
    ValidateLogin::writeStoredAccount(QStringLiteral("s3cret"));
    ManageModel::instance().signOut();
    ValidateLogin::rememberAccount(QStringLiteral("ann@example.com"), QStringLiteral("s3cret"));
    // The credential store no longer holds the remembered password.
    CredentialStore::instance().remove(ValidateLogin::STR_REMEMBERED_PASSWORD_ENTRY);

    start();
    store->report(QStringLiteral("showActivationScreen"));
    advance(1000);
    ASSERT_TRUE(factory->login);
    EXPECT_FALSE(shell->isOverlayShown());
    waitFor([] { return false; }, 200); // any request would have arrived by now
    EXPECT_EQ(server->countOf(QStringLiteral("getAuthKeyX.do")), 0);
    EXPECT_EQ(server->countOf(QStringLiteral("loginX.do")), 0);
    EXPECT_TRUE(QFileInfo::exists(ValidateLogin::storedAccountFile()));
    EXPECT_TRUE(ValidateLogin::hasRememberedAccount());
}

} // namespace
