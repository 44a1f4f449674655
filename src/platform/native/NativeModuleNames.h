/*
 * Central table of fixed texts for the bridge between wrappers and native backends; it holds
 * constants and no logic. Ids, call names and mail results are plain QString values, while the
 * composer's status codes are EventName values made by name() from the base table. Both sides have
 * to use the same text, so changing a value here means changing whatever answers it on the other
 * side.
 */
#pragma once

#include "platform/EventName.h"

#include <QString>

namespace zorv {

// Extension ids, context types and call names of the app's native modules:
// what the wrappers call and what a backend of the bridge answers.
struct NativeModuleNames : public EventNameTable {
    inline static const QString MAIL_EXTENSION_ID = QStringLiteral("com.zorv.nativemail");
    inline static const QString IMAGE_EXTENSION_ID = QStringLiteral("com.zorv.image");
    inline static const QString IMAGE_CONTEXT_TYPE = QStringLiteral("main");
    // Ends in "mail", while MAIL_EXTENSION_ID ends in "nativemail": the two are different
    // extensions, and one cannot stand in for the other.
    inline static const QString PATH_EXTENSION_ID = QStringLiteral("com.zorv.mail");

    // The "as_" is part of the call's text and belongs to the two mail calls alone; the image and
    // path calls below go without it.
    inline static const QString CALL_IS_EMAIL_CONFIGURED = QStringLiteral("as_isEmailConfigured");
    inline static const QString CALL_SEND_EMAIL = QStringLiteral("as_sendEmail");
    inline static const QString CALL_IMAGE_WIDTH = QStringLiteral("getImageWidth");
    inline static const QString CALL_IMAGE_HEIGHT = QStringLiteral("getImageHeight");
    inline static const QString CALL_BITMAP_DATA = QStringLiteral("getBitmapData");
    inline static const QString CALL_GET_PATH = QStringLiteral("getPath");

    // Status report codes and levels of the mail module.
    inline static const EventName MAIL_COMPOSER_EVENT = name(u"MAIL_COMPOSER_EVENT");
    inline static const EventName WILL_SHOW_MAIL_COMPOSER = name(u"WILL_SHOW_MAIL_COMPOSER");
    inline static const EventName WILL_HIDE_MAIL_COMPOSER = name(u"WILL_HIDE_MAIL_COMPOSER");
    inline static const EventName MAIL_COMPOSER_DISMISSED = name(u"MAIL_COMPOSER_DISMISSED");
    inline static const EventName MAIL_COMPOSER_NOT_AVAILABLE =
        name(u"MAIL_COMPOSER_NOT_AVAILABLE");
    inline static const QString MAIL_CANCELLED = QStringLiteral("MAIL_CANCELLED");
    inline static const QString MAIL_SAVED = QStringLiteral("MAIL_SAVED");
    inline static const QString MAIL_SENT = QStringLiteral("MAIL_SENT");
    inline static const QString MAIL_FAILED = QStringLiteral("MAIL_FAILED");
    inline static const QString MAIL_UNKNOWN = QStringLiteral("MAIL_UNKNOWN");
};

} // namespace zorv
