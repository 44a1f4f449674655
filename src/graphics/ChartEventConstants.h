#pragma once

#include "platform/EventName.h"

#include <QString>

namespace zorv {

// Notifications between the chart views, the chart host, the editing surface
// and the theme engine; all travel as UIEvent without data.
class ChartEventConstants : EventNameTable {
public:
    static inline const EventName EVENT_CHART_VALUE_UPDATE = name(u"chartValueUpdate");
    static inline const EventName EVENT_CHART_DRAG_VALUE_UPDATE = name(u"chartDragValueUpdate");
    static inline const EventName EVENT_NON_DATA_CHART_ANIMATION_COMPLETE =
        name(u"animationComplete");
};

} // namespace zorv
