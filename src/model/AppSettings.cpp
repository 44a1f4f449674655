/*
 * Looks up settings by key, with getters that decide what an absent or empty value means. The
 * lookup tries the environment, then the JSON file, and returns none if neither has a usable
 * value. The Dropbox getters then give an empty string, the theme account a placeholder, and
 * appUrl() none.
 */
#include "model/AppSettings.h"

#include "platform/Paths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace zorv {

namespace {
// Defaults of the app's registration with Dropbox; a deployment replaces them
// through the environment or settings.json.
} // namespace

AppSettings& AppSettings::instance() {
    static AppSettings settings;
    return settings;
}

QString AppSettings::filePath() const {
    return Paths::instance().storageFolder() + QLatin1Char('/') + FILE_NAME;
}

QByteArray AppSettings::environmentName(const QString& key) {
    QByteArray name = "ZORV_";
    for (const QChar c : key) {
        // "appUrl" becomes ZORV_APP_URL. The underscore test keeps a leading capital from doubling
        // it, so "AppUrl" gives the same name, but "appURL" gives ZORV_APP_U_R_L.
        if (c.isUpper() && !name.endsWith('_'))
            name += '_';
        name += c.toUpper().toLatin1();
    }
    return name;
}

std::optional<QString> AppSettings::value(const QString& key) const {
    const QByteArray env = environmentName(key);
    // This asks whether the variable is set, not whether it has content, so an empty one still
    // hides the file's value.
    if (qEnvironmentVariableIsSet(env.constData()))
        return qEnvironmentVariable(env.constData());
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Malformed JSON gives an empty object, so it reads as a missing key.
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    const auto it = object.constFind(key);
    // Only JSON strings count; a number or true is treated as absent.
    if (it == object.constEnd() || !it->isString())
        return std::nullopt;
    return it->toString();
}

QString AppSettings::value(const QString& key, const QString& fallback) const {
    return value(key).value_or(fallback);
}

QString AppSettings::dropboxKey() const {
    // No key is built in: without a setting, Dropbox is not configured.
    return value(KEY_DROPBOX_KEY, QString());
}

QString AppSettings::dropboxSecret() const {
    return value(KEY_DROPBOX_SECRET, QString());
}

QString AppSettings::themeDownloadAccount() const {
    return value(KEY_THEME_DOWNLOAD_ACCOUNT, STR_THEME_DOWNLOAD_ACCOUNT_PLACEHOLDER);
}

std::optional<QString> AppSettings::appUrl() const {
    auto url = value(KEY_APP_URL);
    // An empty address counts as not set, so it does not replace the configured one.
    if (url && url->isEmpty())
        return std::nullopt;
    return url;
}

} // namespace zorv
