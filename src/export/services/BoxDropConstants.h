#pragma once

#include <QString>

namespace zorv {

// The fixed paths of the Dropbox API 1 endpoints and the service word. The
// hosts (scheme and host, no trailing "/") are settings, so a deployment or a
// test can point them elsewhere; hosts other than loopback must be https.
class BoxDropConstants {
public:
    inline static const QString URL_DROPBOX_REQUST_TOKEN =
        QStringLiteral("/1/oauth/request_token?");
    inline static const QString URL_DROPBOX_AUTHORIZE_TOKEN =
        QStringLiteral("/1/oauth/authorize?oauth_token=");
    inline static const QString URL_DROPBOX_ACCESS_TOKEN = QStringLiteral("/1/oauth/access_token");
    inline static const QString URL_DROPBOX_FOLDER_TREE = QStringLiteral("/1/metadata/dropbox/");
    inline static const QString URL_DROPBOX_FILE_UPLOAD = QStringLiteral("/1/files/dropbox/");
    inline static const QString STR_APP_TYPE_DROPBOX = QStringLiteral("dropBox");

    // Setting keys (environment ZORV_DROPBOX_API_HOST, ...) and their defaults.
    inline static const QString KEY_API_HOST = QStringLiteral("dropboxApiHost");
    inline static const QString KEY_CONTENT_HOST = QStringLiteral("dropboxContentHost");
    inline static const QString KEY_WEB_HOST = QStringLiteral("dropboxWebHost");
    inline static const QString STR_DEFAULT_API_HOST = QStringLiteral("https://api.dropbox.com");
    inline static const QString STR_DEFAULT_CONTENT_HOST =
        QStringLiteral("https://api-content.dropbox.com");
    inline static const QString STR_DEFAULT_WEB_HOST = QStringLiteral("https://www.dropbox.com");

    static QString apiHost();
    static QString contentHost();
    static QString webHost();
};

} // namespace zorv
