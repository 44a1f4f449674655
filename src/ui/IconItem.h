#pragma once

#include <QGraphicsObject>
#include <QImage>
#include <optional>

namespace zorv {

// An icon on the display tree: a drawing with its own origin at the top-left
// corner and a natural size. width() and height() are the natural size times
// the item's scale, as the stage measured a scaled drawing. A colour
// adjustment can multiply its opacity or paint it flat in one colour, every
// pixel keeping its own transparency.
class IconItem : public QGraphicsObject {
    Q_OBJECT
public:
    struct ColorAdjust {
        std::optional<uint> flatColor;
        double alpha = 1;
        bool operator==(const ColorAdjust&) const = default;
    };

    explicit IconItem(QGraphicsItem* parent = nullptr);

    virtual QSizeF naturalSize() const = 0;
    virtual bool isBitmap() const = 0;
    double width() const { return naturalSize().width() * scale(); }
    double height() const { return naturalSize().height() * scale(); }

    void setColorAdjust(const ColorAdjust& adjust);
    const ColorAdjust& colorAdjust() const { return m_adjust; }

    // Draws the drawing at its natural size, without adjustment.
    virtual void renderContent(QPainter* painter) const = 0;

    // A transparent bitmap of the drawing scaled by the factor, its size cut
    // to whole pixels, drawn smoothly at high quality.
    QImage snapshot(double factor) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    ColorAdjust m_adjust;
};

} // namespace zorv
