/*
 * Holds the fixed words for talking to the server and for naming stored data, so that the parts
 * using them agree on the spelling. QStringLiteral lays out the string data at compile time, so
 * copying a constant allocates nothing. The endpoint names carry no leading slash because
 * ManageModel::appBaseURL already ends with one.
 */
#pragma once

#include <QString>

namespace zorv {

// Words shared with the server client: result words, stored file and store
// names, server endpoint names (appended to ManageModel::appBaseURL).
class ManageConstants {
public:
    // Comparing QStrings with == respects case, so "success" in lower case does not equal this
    // word.
    inline static const QString STR_SUCCESS = QStringLiteral("Success");
    inline static const QString STR_FAULT = QStringLiteral("Fault");
    inline static const QString EMPTY_STRING = QStringLiteral("");
    // ManageModel::appFileExtension hands out strAppType as the package extension, so a change
    // here reaches file names wherever this word is assigned to that field.
    inline static const QString APP_TYPE_ZORV = QStringLiteral("zorv");
    inline static const QString SO_USER_DATA = QStringLiteral("QZAIRStatus");
    inline static const QString FILE_USER_INFO = QStringLiteral("userData.xml");
    inline static const QString FILE_APP_INFO = QStringLiteral("appInfo.xml");
    inline static const QString STR_USERINFO_NAME = QStringLiteral("username");
    inline static const QString STR_USERINFO_USERID = QStringLiteral("userid");
    inline static const QString STR_USERINFO_PWD = QStringLiteral("password");
    inline static const QString SORT_CREATE_DATE = QStringLiteral("createdate");
    inline static const QString SORT_DOC_NAME = QStringLiteral("name");
    inline static const QString STR_URL_AUTHKEY = QStringLiteral("getAuthKeyX.do");
    inline static const QString STR_URL_USER_LOGIN = QStringLiteral("loginX.do");
    inline static const QString STR_URL_USER_LOGOUT = QStringLiteral("logoutX.do");
    inline static const QString STR_URL_REGISTER_REQUEST = QStringLiteral("registerMobileUserX.do");
    inline static const QString STR_URL_APPS_INFO = QStringLiteral("getAppsInfoX.do");
    inline static const QString STR_URL_DOCLIST = QStringLiteral("getDocumentsX.do");
    inline static const QString STR_URL_GET_DOC_UNIFIEDDETAILS =
        QStringLiteral("getDocumentUnifiedDetailsX.do");
    inline static const QString STR_URL_CLONE_DOC = QStringLiteral("secureDocumentCloneDocX.do");
    inline static const QString STR_RENAME_DOC = QStringLiteral("renameX.do");
    inline static const QString STR_URL_OPEN_WEB_DOCUMENT = QStringLiteral("openWebDoc.do");
};

} // namespace zorv
