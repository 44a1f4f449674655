#pragma once

#include <QGraphicsObject>

namespace zorv {

// The veil beneath a modal popup: it dims the screens and keeps presses,
// hovering and the wheel away from them.
class ModalBlocker : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(qreal width READ width)
    Q_PROPERTY(qreal height READ height)
public:
    inline static constexpr double VEIL_OPACITY = 0.35;

    explicit ModalBlocker(QGraphicsItem* parent = nullptr);

    qreal width() const { return m_width; }
    qreal height() const { return m_height; }
    void setSize(qreal width, qreal height);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    qreal m_width = 0;
    qreal m_height = 0;
};

} // namespace zorv
