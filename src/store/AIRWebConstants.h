#pragma once

#include "platform/EventName.h"

#include <QString>

namespace zorv {

// Event names, start-up types, open failures and server endpoints of the
// document store, and the names of the working folder and package form.
class AIRWebConstants : EventNameTable {
public:
    inline static const EventName EVENT_APPLICATION_INIT_COMPLETE =
        name(u"applicationInitComplete");
    inline static const EventName EVENT_NET_STATUS_CHANGE = name(u"netStatusChange");
    inline static const EventName EVENT_DOC_XML_LOADED = name(u"docXMLLoaded");
    inline static const EventName EVENT_PERMISSION_LOADED = name(u"permissionLoaded");
    inline static const EventName EVENT_SAVE_COMPLETE = name(u"saveComplete");
    inline static const EventName EVENT_SAVE_FAILED = name(u"saveFailed");
    inline static const EventName EVENT_DOCS_LIST_LOADED = name(u"docsListLoaded");

    inline static const QString STR_SHOW_SPLASH_SCREEN = QStringLiteral("showSplashScreen");
    inline static const QString STR_SHOW_ACTIVATION_SCREEN = QStringLiteral("showActivationScreen");
    inline static const QString STR_INIT_FILE_PARAM = QStringLiteral("initFileParam");

    inline static const QString STR_NO_READ_PERMISSION = QStringLiteral("noPermission");
    inline static const QString STR_DOC_NOT_AVAILABLE = QStringLiteral("docNotAvailable");

    inline static const QString URL_DOWNLOAD_DOCUMENT_RESOURCEZIP =
        QStringLiteral("downloadDocumentResourceZip.do");
    inline static const QString URL_SAVE_DOCUMENT_RESOURCE_ZIP =
        QStringLiteral("saveDocResourceZip.do");
    inline static const QString URL_GET_DOC_RESOURCE = QStringLiteral("getDocResource.do");
    inline static const QString URL_SECURE_DOCUMENT_ZIP =
        QStringLiteral("secureDocumentNewDocImportAIRX.do");

    // The working folder under the storage folder.
    inline static const QString STR_TEMPORARY_FOLDER = QStringLiteral("veskTemp/");
    // The content that stands for a file of zero bytes in a package.
    inline static const QString STR_EMPTY_FILE_MARKER = QStringLiteral("<EMPTY/>");
};

} // namespace zorv
