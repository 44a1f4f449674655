#pragma once

#include <QGraphicsObject>

namespace zorv {

// The popup layer: an empty view above every screen that holds the popups and
// their modal blockers. It draws nothing and takes no presses itself.
class PopUpLayer : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(qreal width READ width)
    Q_PROPERTY(qreal height READ height)
public:
    explicit PopUpLayer(QGraphicsItem* parent = nullptr);

    qreal width() const { return m_width; }
    qreal height() const { return m_height; }
    void setSize(qreal width, qreal height);

    QRectF boundingRect() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    qreal m_width = 0;
    qreal m_height = 0;
};

} // namespace zorv
