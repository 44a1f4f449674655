/*
 * Shows one SVG frame at a time, sized by the first frame, so a change of frame keeps the icon's
 * size.
 */
#include "ui/VectorIcon.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

namespace zorv {

VectorIcon::VectorIcon(const QString& name, Frames frames, QGraphicsItem* parent)
    : IconItem(parent), m_name(name), m_frames(std::move(frames)) {}

QSizeF VectorIcon::naturalSize() const {
    if (m_frames.isEmpty())
        return QSizeF();
    return m_frames.first()->defaultSize();
}

void VectorIcon::renderContent(QPainter* painter) const {
    if (m_frames.isEmpty())
        return;
    m_frames.at(m_frame)->render(painter, QRectF(QPointF(0, 0), naturalSize()));
}

void VectorIcon::gotoAndStop(int frame) {
    // Frame 1 is index 0. With 3 frames, 0 gives index 0 and 9 gives index 2; the inner max keeps
    // the upper bound at 0 when there are no frames.
    const int index = std::clamp(frame - 1, 0, std::max(0, totalFrames() - 1));
    if (index == m_frame)
        return;
    m_frame = index;
    update();
}

} // namespace zorv
