#pragma once

#include <QString>

namespace zorv {

// Names of style declarations of the app's style sheet.
class QZStyleFactory {
public:
    inline static const QString STYLE_BLACK_CONTENT = QStringLiteral("blackContent");
    inline static const QString STYLE_WHITE_CONTENT = QStringLiteral("whiteContent");
    inline static const QString STYLE_NORMAL_TITLE = QStringLiteral("normalTitle");
};

} // namespace zorv
