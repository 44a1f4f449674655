#pragma once

#include <QString>

namespace zorv {

// Notifications between the chart views, the chart host, the editing surface
// and the theme engine; all travel as UIEvent without data.
class ChartEventConstants {
public:
    static inline const QString EVENT_CHART_VALUE_UPDATE = QStringLiteral("chartValueUpdate");
    static inline const QString EVENT_CHART_DRAG_VALUE_UPDATE =
        QStringLiteral("chartDragValueUpdate");
    static inline const QString EVENT_NON_DATA_CHART_ANIMATION_COMPLETE =
        QStringLiteral("animationComplete");
};

} // namespace zorv
