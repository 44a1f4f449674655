#include "platform/KeyValueStore.h"
#include "platform/KeychainCredentialStore.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace zorv;

namespace {
// What a fresh store (a later run of the app) reads back from the keychain.
std::optional<QString> readBackFresh(const QString& key) {
    KeychainCredentialStore fresh(QStringLiteral("zorv-test"));
    bool done = false;
    fresh.preload({key}, [&done] { done = true; });
    EXPECT_TRUE(QTest::qWaitFor([&done] { return done; }, 10000));
    return fresh.read(key);
}
} // namespace

// Runs against a real Secret Service only inside tests/platform/run-with-keyring.sh.
TEST(KeychainCredentialStore, RoundTripThroughSecretService) {
    if (qgetenv("ZORV_KEYRING_SESSION") != "1" || !KeychainCredentialStore::available())
        GTEST_SKIP() << "no unlocked keyring session";
    {
        KeychainCredentialStore store(QStringLiteral("zorv-test"));
        ASSERT_TRUE(store.write("account.password", "p@ss w0rd"));
        EXPECT_EQ(store.read("account.password").value_or(""), "p@ss w0rd");
    }
    // Only the key's name is kept beside the keychain, never the secret.
    const KeyValueStore list(KeychainCredentialStore::keyListStore("zorv-test"));
    EXPECT_EQ(list.value("stored").toStringList(), QStringList{"account.password"});
    QFile listFile(list.filePath());
    ASSERT_TRUE(listFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(listFile.readAll().contains("p@ss"));
    // A storage folder from before the list was kept: every key is read once.
    ASSERT_TRUE(QFile::remove(list.filePath()));
    // The write reaches the keychain itself, not only the store's memory.
    std::optional<QString> back;
    EXPECT_TRUE(QTest::qWaitFor(
        [&back] {
            back = readBackFresh("account.password");
            return back.has_value();
        },
        10000));
    EXPECT_EQ(back.value_or(""), "p@ss w0rd");
    EXPECT_EQ(KeyValueStore(KeychainCredentialStore::keyListStore("zorv-test"))
                  .value("stored")
                  .toStringList(),
              QStringList{"account.password"});

    {
        KeychainCredentialStore store(QStringLiteral("zorv-test"));
        ASSERT_TRUE(store.remove("account.password"));
        EXPECT_FALSE(store.read("account.password").has_value());
        EXPECT_TRUE(store.remove("never.written"));
    }
    EXPECT_TRUE(
        QTest::qWaitFor([] { return !readBackFresh("account.password").has_value(); }, 10000));
}
