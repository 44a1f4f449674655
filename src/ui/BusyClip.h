#pragma once

#include <QColor>
#include <QGraphicsObject>

namespace zorv {

// The busy overlay's animated indicator ("zorv_preloader"): a ring of
// spokes whose bright spoke turns one step per frame of the FrameClock.
class BusyClip : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(double width READ width)
    Q_PROPERTY(double height READ height)
public:
    static constexpr double SIZE = 28;
    static constexpr int SPOKES = 12;

    explicit BusyClip(QGraphicsItem* parent = nullptr);

    // The size as shown, its scale included.
    double width() const { return SIZE * scale(); }
    double height() const { return SIZE * scale(); }
    int step() const { return m_step; }
    // The spokes' colour: white for the dark busy box, darker on light areas.
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    int m_step = 0;
    QColor m_color = Qt::white;
};

} // namespace zorv
