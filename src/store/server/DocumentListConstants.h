#pragma once

#include <QString>

namespace zorv {

// Protocol words of the server document list.
class DocumentListConstants {
public:
    inline static const QString STR_SORT_ASC = QStringLiteral("ASC");
    inline static const QString STR_SORT_DESC = QStringLiteral("DESC");
    inline static const QString STR_URL_DELETE_DOCUMENT = QStringLiteral("deleteDocsX.do");
    // Sort key of the owner, beside ManageConstants' creation date and name.
    inline static const QString SORT_AUTHOR = QStringLiteral("author");
    inline static const QString STR_CONTEXT_SHARED_BY_ME = QStringLiteral("sharedByMe");
};

} // namespace zorv
