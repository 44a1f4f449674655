#pragma once

#include <QString>

namespace zorv {

// The events of the Dropbox client, each a UIEvent on the client.
class BoxDropEvents {
public:
    // data: result ("Success" or "Fault"); message when Dropbox is not configured
    inline static const QString EVENT_LOGIN_COMPLETE = QStringLiteral("loginComplete");
    // data: xmlData (the folders element, or a null value when the listing failed)
    inline static const QString EVENT_DOCUMENT_LIST_LOADED = QStringLiteral("documentListLoaded");
    // data: result ("Success" or "Fault")
    inline static const QString EVENT_UPLOAD_COMPLETE = QStringLiteral("uploadComplete");

    inline static const QString STR_SUCCESS = QStringLiteral("Success");
    inline static const QString STR_FAULT = QStringLiteral("Fault");
    inline static const QString STR_NOT_CONFIGURED = QStringLiteral("Dropbox is not configured.");
};

} // namespace zorv
