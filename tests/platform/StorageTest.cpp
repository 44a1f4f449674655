/*
 * Checks paths, stored settings and credentials through their public calls. A path name must
 * resolve below the given root or be refused, settings must be readable after the object that
 * wrote them is gone, and the in-memory credentials must forget what is removed.
 */
#include "platform/KeyValueStore.h"
#include "platform/MemoryCredentialStore.h"
#include "platform/Paths.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zorv;

TEST(Paths, ResolveUnderRefusesNamesThatLeaveTheRoot) {
    struct Case {
        const char* name;
        bool ok;
    } cases[] = {
        {"content.xml", true}, {"Pictures/a.png", true}, {"a/./b", true},     {"../x", false},
        {"a/../../x", false},  {"/etc/passwd", false},   {"a\\..\\x", false}, {"C:/x", false},
        {"", false},           {"a/..", false},
    };
    // A name that resolves to the root itself, such as "a/..", is refused like one that climbs out
    // of it. Backslashes and drive letters are refused here as well.
    for (const auto& c : cases) {
        const auto r = Paths::resolveUnder("/root/work", QString::fromUtf8(c.name));
        EXPECT_EQ(r.has_value(), c.ok) << c.name;
        if (r) {
            EXPECT_TRUE(r->startsWith("/root/work/")) << c.name;
        }
    }
}

TEST(KeyValueStore, PersistsPerStoreName) {
    {
        // The inner scope destroys the writing store, so the value is read back through a second
        // object of the same name.
        KeyValueStore s("ZorvLoginStatus");
        s.setValue("skip", "true");
        ASSERT_TRUE(s.flush());
    }
    KeyValueStore again("ZorvLoginStatus");
    EXPECT_EQ(again.value("skip").toString(), "true");
    KeyValueStore other("QZAIRStatus");
    EXPECT_FALSE(other.contains("skip"));
    EXPECT_TRUE(QFile::exists(again.filePath()));
    EXPECT_TRUE(again.filePath().startsWith(Paths::instance().storageFolder()));
}

TEST(CredentialStore, MemoryStoreReadsWhatWasWritten) {
    MemoryCredentialStore s;
    EXPECT_FALSE(s.read("a").has_value());
    s.write("a", "secret");
    EXPECT_EQ(s.read("a").value(), "secret");
    s.remove("a");
    EXPECT_FALSE(s.read("a").has_value());
}
