#pragma once

#include "ui/IconItem.h"

#include <QImage>

namespace zorv {

// An icon given as bitmap data: drawn at (0, 0) at its own pixel size.
class BitmapIcon : public IconItem {
    Q_OBJECT
public:
    explicit BitmapIcon(QImage image, bool smoothing = true, QGraphicsItem* parent = nullptr);

    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);
    QSizeF naturalSize() const override { return m_image.size(); }
    bool isBitmap() const override { return true; }
    void renderContent(QPainter* painter) const override;

private:
    QImage m_image;
    bool m_smoothing;
};

} // namespace zorv
