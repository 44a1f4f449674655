#pragma once

#include <QGraphicsObject>

namespace zorv {

// The preview popup's busy indicator ("zorv_preloader" on a white area): a
// grey ring whose dark arc turns with the FrameClock.
class PreviewPreloader : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr double SIZE = 32;

    explicit PreviewPreloader(QGraphicsItem* parent = nullptr);

    double width() const { return SIZE * scale(); }
    double height() const { return SIZE * scale(); }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    int m_angle = 0;
};

} // namespace zorv
