#pragma once

#include <QString>

namespace zorv {

class ShareConstants {
public:
    // Switches a server presentation between public and private.
    inline static const QString STR_URL_UPDATE_DOC_PERMISSIONS =
        QStringLiteral("updateDocSharedUsersX.do");
};

} // namespace zorv
