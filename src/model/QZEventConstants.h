#pragma once

#include <QString>

namespace zorv {

// Event names of the document store, the server client and sign-in, and the
// name with which popups ask to be closed.
class QZEventConstants {
public:
    inline static const QString EVENT_XML_LOAD_COMPLETE = QStringLiteral("xmlLoaded");
    inline static const QString EVENT_REQ_RESULT = QStringLiteral("result");
    inline static const QString EVENT_LOGIN_SUCCESS = QStringLiteral("loginSuccess");
    inline static const QString EVENT_LOGIN_FAILURE = QStringLiteral("loginFailure");
    inline static const QString EVENT_LOGOUT_SUCCESS = QStringLiteral("logoutSuccess");
    inline static const QString EVENT_APPS_INFO_COMPLETE = QStringLiteral("appsInfoComplete");
    inline static const QString EVENT_CLOSE = QStringLiteral("close");
};

} // namespace zorv
