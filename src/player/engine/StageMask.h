#pragma once

#include <QGraphicsObject>

namespace zorv {

// The stage's mask: clips the theme player to the stage's area on screen. The
// player is its child; zooms move the player while the mask stays put.
class StageMask : public QGraphicsObject {
    Q_OBJECT
public:
    explicit StageMask(QGraphicsItem* parent = nullptr);

    void setArea(const QRectF& area);
    QRectF area() const { return m_area; }

    QRectF boundingRect() const override { return m_area; }
    QPainterPath shape() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

private:
    QRectF m_area;
};

} // namespace zorv
