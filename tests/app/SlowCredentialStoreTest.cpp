// A credential store that answers late: the start-up chain waits for the
// secrets before it begins and never reads one while it runs.
#include "ShellFixture.h"
#include "export/services/OAuthHelper.h"
#include "platform/CredentialStore.h"

#include <QHash>

using namespace zorv;
using namespace zorv::test;

namespace {

// Reads, writes and removals work at once on a hash in memory; only the answer to preload() is
// held back, until the test calls answer().
class SlowCredentialStore : public CredentialStore {
public:
    bool write(const QString& key, const QString& secret) override {
        values.insert(key, secret);
        return true;
    }
    std::optional<QString> read(const QString& key) override {
        if (!loaded)
            ++readsWhileWaiting; // a keychain would make the caller wait here
        // A missing key gives nullopt, which keeps it apart from a secret stored as an empty
        // string.
        return values.contains(key) ? std::optional<QString>(values.value(key)) : std::nullopt;
    }
    bool remove(const QString& key) override { return values.remove(key) > 0; }
    void preload(const QStringList& keys, std::function<void()> done) override {
        ++preloads;
        preloaded = keys;
        // Kept and not called: this is the delay under test. A second preload() would replace the
        // callback.
        m_done = std::move(done);
    }
    void answer() {
        loaded = true;
        // The member is emptied before the call, so a second answer() does nothing and a callback
        // that preloads again does not lose its new callback.
        if (auto d = std::exchange(m_done, {}))
            d();
    }
    QHash<QString, QString> values;
    QStringList preloaded;
    bool loaded = false;
    int preloads = 0, readsWhileWaiting = 0;

private:
    std::function<void()> m_done;
};

class SlowCredentialStoreTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto owned = std::make_unique<SlowCredentialStore>();
        slow = owned.get();
        CredentialStore::setInstance(std::move(owned));
    }
    void TearDown() override {
        // The shell and the models are taken down while the slow store is still installed; after
        // the next line the slow pointer must not be used.
        ShellTest::TearDown();
        CredentialStore::setInstance(nullptr);
    }
    SlowCredentialStore* slow = nullptr;
};

TEST_F(SlowCredentialStoreTest, TheChainStartsOnlyOnceTheSecretsAreRead) {
    goOnline();
    server->addAccount(QStringLiteral("ann@example.com"), QStringLiteral("s3cret"));
    ValidateLogin::rememberAccount(QStringLiteral("ann@example.com"), QStringLiteral("s3cret"));
    slow->loaded = false;
    start();
    EXPECT_EQ(overlayMessage(), QStringLiteral("Loading.."));
    ASSERT_EQ(slow->preloads, 1);
    for (const QString& key : QStringList{ValidateLogin::STR_ACCOUNT_PASSWORD_ENTRY,
                                          ValidateLogin::STR_REMEMBERED_PASSWORD_ENTRY} +
                                  OAuthHelper::credentialKeys())
        EXPECT_TRUE(slow->preloaded.contains(key)) << key.toStdString();

    // While the store has not answered, nothing of the chain runs, and what
    // arrives in the meantime does not enter it.
    advance(5000);
    // Sent too early on purpose. It is not kept for later, so the same report is sent again after
    // answer().
    store->report(QStringLiteral("showActivationScreen"));
    advance(1000);
    EXPECT_EQ(store->initApplications, 0);
    EXPECT_EQ(factory->logins + factory->docLists, 0);
    EXPECT_EQ(server->countOf(QStringLiteral("getAuthKeyX.do")), 0);

    slow->answer();
    // No clock step is needed in between, as answer() runs the callback directly.
    EXPECT_EQ(store->initApplications, 1);
    store->report(QStringLiteral("showActivationScreen"));
    ASSERT_TRUE(waitUntil([this] {
        // The sign-in needs the event loop and the overlay needs the frame clock, so each poll
        // also moves the clock by 100 ms.
        advance(100);
        return factory->docList != nullptr && !shell->isOverlayShown();
    }));
    EXPECT_EQ(server->countOf(QStringLiteral("loginX.do")), 1);
    // Counts reads made before answer(), including any during the preparation above; later reads
    // find loaded set and are not counted.
    EXPECT_EQ(slow->readsWhileWaiting, 0);
    EXPECT_EQ(slow->preloads, 1);
}

} // namespace
