#pragma once

#include "platform/EventName.h"

#include <QString>

namespace zorv {

// The events of the Dropbox client, each a UIEvent on the client.
class BoxDropEvents : EventNameTable {
public:
    // data: result ("Success" or "Fault"); message when Dropbox is not configured
    inline static const EventName EVENT_LOGIN_COMPLETE = name(u"loginComplete");
    // data: xmlData (the folders element, or a null value when the listing failed)
    inline static const EventName EVENT_DOCUMENT_LIST_LOADED = name(u"documentListLoaded");
    // data: result ("Success" or "Fault")
    inline static const EventName EVENT_UPLOAD_COMPLETE = name(u"uploadComplete");

    inline static const QString STR_SUCCESS = QStringLiteral("Success");
    inline static const QString STR_FAULT = QStringLiteral("Fault");
    inline static const QString STR_NOT_CONFIGURED = QStringLiteral("Dropbox is not configured.");
};

} // namespace zorv
