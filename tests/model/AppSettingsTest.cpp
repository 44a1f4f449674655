/*
 * Checks where settings come from: an environment variable wins over the JSON settings file, and
 * without either the value is empty or unset. The tests write that file through the path
 * AppSettings reports and then read it back through Constants or AppSettings, with no reload call
 * in between.
 */
#include "model/AppSettings.h"

#include "model/Constants.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zorv;

namespace {
class AppSettingsTest : public testing::Test {
protected:
    void TearDown() override {
        // Environment variables belong to the whole process, so one left set would override the
        // file in later tests.
        qunsetenv("ZORV_DROPBOX_KEY");
        qunsetenv("ZORV_DROPBOX_SECRET");
        qunsetenv("ZORV_APP_URL");
    }
    void writeSettings(const QByteArray& json) {
        QFile f(AppSettings::instance().filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
    }
};
} // namespace

TEST_F(AppSettingsTest, DropboxKeysComeFromTheEnvironmentThenTheFileAndNoneIsBuiltIn) {
    qunsetenv("ZORV_DROPBOX_KEY");
    qunsetenv("ZORV_DROPBOX_SECRET");
    EXPECT_EQ(Constants::DROPBOX_KEY(), QString());
    EXPECT_EQ(Constants::DROPBOX_SECRET_KEY(), QString());

    writeSettings(R"({"dropboxKey": "filekey", "dropboxSecret": ""})");
    EXPECT_EQ(Constants::DROPBOX_KEY(), QStringLiteral("filekey"));
    EXPECT_EQ(Constants::DROPBOX_SECRET_KEY(), QString()); // switched off

    qputenv("ZORV_DROPBOX_KEY", "envkey");
    EXPECT_EQ(Constants::DROPBOX_KEY(), QStringLiteral("envkey"));
}

TEST_F(AppSettingsTest, AppUrlOnlyWhenSetAndBrokenFilesAreIgnored) {
    EXPECT_FALSE(AppSettings::instance().appUrl());
    // Text that does not parse counts as having no settings, so the key below is empty too.
    writeSettings("{not json");
    EXPECT_FALSE(AppSettings::instance().appUrl());
    EXPECT_EQ(Constants::DROPBOX_KEY(), QString());
    qputenv("ZORV_APP_URL", "http://127.0.0.1:9/");
    EXPECT_EQ(AppSettings::instance().appUrl(), QStringLiteral("http://127.0.0.1:9/"));
    // The variable name is built from the setting name: appUrl becomes APP_URL behind the ZORV_
    // prefix.
    EXPECT_EQ(AppSettings::environmentName("appUrl"), QByteArray("ZORV_APP_URL"));
}
