#pragma once

#include <QString>
#include <optional>

namespace zorv {

// Settings read from outside the source: the environment first (ZORV_<KEY>,
// e.g. ZORV_DROPBOX_KEY), then "settings.json" in the storage folder, then
// the built-in default. An empty value in either place means "not configured"
// and is not replaced by the default. The file is read on every call, so a
// change is seen at once.
class AppSettings {
public:
    static AppSettings& instance();

    inline static const QString FILE_NAME = QStringLiteral("settings.json");
    inline static const QString KEY_DROPBOX_KEY = QStringLiteral("dropboxKey");
    inline static const QString KEY_DROPBOX_SECRET = QStringLiteral("dropboxSecret");
    // Replaces the configuration's server base address when set.
    inline static const QString KEY_APP_URL = QStringLiteral("appUrl");
    // The account (e-mail form) that theme bundle passes are made for.
    inline static const QString KEY_THEME_DOWNLOAD_ACCOUNT = QStringLiteral("themeDownloadAccount");
    inline static const QString STR_THEME_DOWNLOAD_ACCOUNT_PLACEHOLDER =
        QStringLiteral("themes@zorv.invalid");

    // The Dropbox app key and secret; empty when switched off by a setting.
    QString dropboxKey() const;
    QString dropboxSecret() const;
    // Server base address from the settings; none when not set.
    std::optional<QString> appUrl() const;
    // The theme download's account id; a placeholder until a deployment sets it.
    QString themeDownloadAccount() const;

    // A setting by key: none when neither the environment nor the file names it.
    std::optional<QString> value(const QString& key) const;
    QString value(const QString& key, const QString& fallback) const;

    // Environment variable of a key: "dropboxKey" -> "ZORV_DROPBOX_KEY".
    static QByteArray environmentName(const QString& key);
    QString filePath() const;

private:
    AppSettings() = default;
};

} // namespace zorv
