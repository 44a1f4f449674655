/*
 * Reads the service hosts from the settings when asked, falls back to the built-in defaults, and
 * brings them into a form that an endpoint path can follow directly.
 */
#include "export/services/BoxDropConstants.h"

#include "model/AppSettings.h"

namespace zorv {

namespace {
QString host(const QString& key, const QString& fallback) {
    QString value = AppSettings::instance().value(key, fallback).trimmed();
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}
} // namespace

QString BoxDropConstants::apiHost() {
    return host(KEY_API_HOST, STR_DEFAULT_API_HOST);
}

QString BoxDropConstants::contentHost() {
    return host(KEY_CONTENT_HOST, STR_DEFAULT_CONTENT_HOST);
}

QString BoxDropConstants::webHost() {
    return host(KEY_WEB_HOST, STR_DEFAULT_WEB_HOST);
}

} // namespace zorv
