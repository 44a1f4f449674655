#pragma once

#include "ui/UIView.h"

#include <QImage>

namespace zorv {

// The preview of the picker: a picture scaled uniformly into its box and
// centred, smoothed; a plain placeholder while there is no picture.
class ChartPreview : public UIView {
    Q_OBJECT
public:
    explicit ChartPreview(QGraphicsItem* parent = nullptr) : UIView(parent) {}
    void setPicture(const QImage& image);
    QImage picture() const { return m_image; }
    bool isPlaceholder() const { return m_image.isNull(); }

protected:
    void sizeChanged() override { draw(); }

private:
    void draw();
    QImage m_image;
};

} // namespace zorv
