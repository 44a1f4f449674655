#pragma once

#include "platform/EventName.h"

#include <QString>

namespace zorv {

// Event names of the document store, the server client and sign-in, and the
// name with which popups ask to be closed.
class QZEventConstants : EventNameTable {
public:
    inline static const EventName EVENT_XML_LOAD_COMPLETE = name(u"xmlLoaded");
    inline static const EventName EVENT_REQ_RESULT = name(u"result");
    inline static const EventName EVENT_LOGIN_SUCCESS = name(u"loginSuccess");
    inline static const EventName EVENT_LOGIN_FAILURE = name(u"loginFailure");
    inline static const EventName EVENT_LOGOUT_SUCCESS = name(u"logoutSuccess");
    inline static const EventName EVENT_APPS_INFO_COMPLETE = name(u"appsInfoComplete");
    inline static const EventName EVENT_CLOSE = name(u"close");
};

} // namespace zorv
