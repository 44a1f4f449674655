#include "platform/input/StageOrientation.h"

namespace zorv {

StageOrientation& StageOrientation::instance() {
    static StageOrientation orientation;
    return orientation;
}

void StageOrientation::setOrientation(Qt::Orientation orientation) {
    m_orientation = orientation;
    ++m_requests;
    if (m_handler)
        m_handler(orientation);
}

void StageOrientation::reset() {
    m_handler = {};
    m_orientation = Qt::Horizontal;
    m_requests = 0;
}

} // namespace zorv
