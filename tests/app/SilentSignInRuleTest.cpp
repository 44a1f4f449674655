// The shell's silent sign-in follows the store's rule: without the
// remembered password there is no sign-in, and the account is kept.
#include "ShellFixture.h"
#include "platform/CredentialStore.h"
#include "platform/MemoryCredentialStore.h"
#include "ui/UserAlerts.h"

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

// A keychain the user declines: the question is not asked again, and the
// notice says that the password is not kept.
class DecliningStore : public MemoryCredentialStore {
public:
    bool write(const QString&, const QString&) override {
        ++asked;
        reportDeclined();
        return false;
    }
    int asked = 0;
};

TEST_F(SilentSignInRuleTest, ADeclinedKeychainIsSaidOnceAndKeepsNothing) {
    auto declining = std::make_unique<DecliningStore>();
    DecliningStore* keychain = declining.get();
    CredentialStore::setInstance(std::move(declining));
    start();
    store->report(QStringLiteral("showSplashScreen"));
    advance(1000);
    ValidateLogin::rememberAccount(QStringLiteral("ann@example.com"), QStringLiteral("s3cret"));
    EXPECT_EQ(keychain->asked, 1);
    EXPECT_EQ(notice(), Zorv::MSG_KEYCHAIN_DECLINED);
    EXPECT_FALSE(ValidateLogin::rememberedPassword().has_value());
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
}

} // namespace
