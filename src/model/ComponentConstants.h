#pragma once

#include <QString>

namespace zorv {

// Icon placements of the sprite button (its `iconPlacement` style value).
class ComponentConstants {
public:
    inline static const QString ICON_ALIGNMENT_LEFT = QStringLiteral("left");
    inline static const QString ICON_ALIGNMENT_RIGHT = QStringLiteral("right");
    inline static const QString ICON_ALIGNMENT_CENTER = QStringLiteral("center");
    inline static const QString ICON_ALIGNMENT_BOTTOM = QStringLiteral("bottom");
    inline static const QString ICON_ALIGNMENT_TOP = QStringLiteral("top");
};

} // namespace zorv
