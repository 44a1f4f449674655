#pragma once

#include "render/fxg/FxgGraphic.h"

#include <QGraphicsObject>

namespace zorv {

// A view that shows one FXG graphic at its origin. It reports the graphic's
// view size as its width and height.
class FxgView : public QGraphicsObject {
    Q_OBJECT
public:
    explicit FxgView(FxgGraphic graphic, QGraphicsItem* parent = nullptr);

    const FxgGraphic& graphic() const { return m_graphic; }
    double width() const { return m_graphic.viewSize().width(); }
    double height() const { return m_graphic.viewSize().height(); }

    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

private:
    FxgGraphic m_graphic;
    QRectF m_bounds;
};

} // namespace zorv
