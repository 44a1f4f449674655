/*
 * Holds the reply words as strings, so a status is compared as text, "1" and not the number 1. The
 * members are inline statics, so the header can be included in many files and each constant is
 * still a single object.
 */
#pragma once

#include <QString>

namespace zorv {

// Status values, failure codes and the two fixed failure messages of the
// document server's replies.
class SessionConstants {
public:
    inline static const QString STR_RESPONSE_STATUS_FAILURE = QStringLiteral("1");
    inline static const QString STR_RESPONSE_STATUS_CONSTRAINT_VIOLATION = QStringLiteral("2");
    inline static const QString STR_RESPONSE_CODE_SESSION_TIMEOUT = QStringLiteral("IGN019");
    inline static const QString STR_RESPONSE_CODE_DUPLICATE_LOGIN = QStringLiteral("IGN020");
    inline static const QString STR_RESPONSE_CODE_NO_PERMISSION = QStringLiteral("IGN028");
    inline static const QString STR_RESPONSE_CODE_DOCUMENT_NOT_FOUND = QStringLiteral("IGN010");
    // Unlike the codes above, the two messages are whole sentences in readable English.
    inline static const QString STR_MSG_CHECK_CONNECTION =
        QStringLiteral("Please check your internet connection");
    inline static const QString STR_MSG_CHECK_SERVER_CONNECTION =
        QStringLiteral("Server failure. Please try after some time");
};

} // namespace zorv
