#include "platform/OnDemandModule.h"

#include "platform/KeyValueStore.h"
#include "platform/KeychainAccess.h"
#include "platform/KeychainCredentialStore.h"
#include "platform/webview/WebEnginePane.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zorv;

namespace {
// The shared libraries this process has mapped, from the kernel's own list.
QString mappedLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLatin1(maps.readAll()) : QString();
}
} // namespace

// The browser engine and the keychain cost nothing until they are used.
TEST(OnDemandModule, NeitherBrowserEngineNorKeychainIsLoadedAtStart) {
    const QString maps = mappedLibraries();
    ASSERT_TRUE(maps.contains(QLatin1String("libQt6Core")));
    EXPECT_FALSE(maps.contains(QLatin1String("WebEngine")));
    EXPECT_FALSE(maps.contains(QLatin1String("keychain")));
    EXPECT_FALSE(OnDemandModule::isLoaded(kWebEngineModule));
    EXPECT_FALSE(OnDemandModule::isLoaded(kKeychainModule));
}

TEST(OnDemandModule, AModuleThatIsNotThereResolvesToNothing) {
    EXPECT_FALSE(OnDemandModule::isPresent("nonesuch"));
    EXPECT_EQ(OnDemandModule::resolve("nonesuch", "anything"), nullptr);
    EXPECT_EQ(OnDemandModule::resolve("nonesuch", "anything"), nullptr);
}

// A run with no secret stored (the list says so) never wakes the keychain,
// neither to preload nor to remove.
TEST(KeychainOnFirstUse, NothingStoredLoadsNoKeychain) {
    KeyValueStore list(KeychainCredentialStore::keyListStore(QStringLiteral("zorv-test")));
    list.setValue(QStringLiteral("stored"), QStringList{QStringLiteral("other.key")});
    ASSERT_TRUE(list.flush());
    KeychainCredentialStore store(QStringLiteral("zorv-test"));
    bool done = false;
    store.preload({QStringLiteral("account.password"), QStringLiteral("oauth.token")},
                  [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(store.read(QStringLiteral("account.password")).has_value());
    EXPECT_TRUE(store.remove(QStringLiteral("oauth.token")));
    EXPECT_FALSE(OnDemandModule::isLoaded(kKeychainModule));
    EXPECT_FALSE(mappedLibraries().contains(QLatin1String("keychain")));
}
