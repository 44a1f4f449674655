#pragma once

#include "ui/IconItem.h"

#include <QList>
#include <memory>

class QSvgRenderer;

namespace zorv {

// A vector instance of a drawing of the icon library. A drawing may have
// several frames (a two-state icon); the first is shown at start.
class VectorIcon : public IconItem {
    Q_OBJECT
public:
    using Frames = QList<std::shared_ptr<QSvgRenderer>>;
    VectorIcon(const QString& name, Frames frames, QGraphicsItem* parent = nullptr);

    QString name() const { return m_name; }
    QSizeF naturalSize() const override;
    bool isBitmap() const override { return false; }
    void renderContent(QPainter* painter) const override;

    int totalFrames() const { return int(m_frames.size()); }
    int currentFrame() const { return m_frame + 1; }
    // Shows frame n (counted from 1); out-of-range frames are clamped.
    void gotoAndStop(int frame);

private:
    QString m_name;
    Frames m_frames;
    int m_frame = 0;
};

} // namespace zorv
