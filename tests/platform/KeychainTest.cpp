#include "platform/KeychainCredentialStore.h"

#include <gtest/gtest.h>

using namespace zorv;

// Runs against a real Secret Service only inside tests/platform/run-with-keyring.sh.
TEST(KeychainCredentialStore, RoundTripThroughSecretService) {
    if (qgetenv("ZORV_KEYRING_SESSION") != "1" || !KeychainCredentialStore::available())
        GTEST_SKIP() << "no unlocked keyring session";
    KeychainCredentialStore store(QStringLiteral("zorv-test"));
    ASSERT_TRUE(store.write("account.password", "p@ss w0rd"));
    EXPECT_EQ(store.read("account.password").value_or(""), "p@ss w0rd");
    ASSERT_TRUE(store.remove("account.password"));
    EXPECT_FALSE(store.read("account.password").has_value());
    EXPECT_TRUE(store.remove("never.written"));
}
