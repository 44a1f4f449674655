/*
 * Draws one crop handle as vector shapes, once, from its constructor. The symbol selects both the
 * unscaled size and the shape, and the scale multiplies every length, the outline included. The
 * final size is set from the drawing, and the overlay uses it for placing and hit testing.
 */
#include "graphics/image/CropHandle.h"

namespace zorv {

namespace {
constexpr double kCorner = 24;
constexpr double kBarLong = 32;
constexpr double kBarShort = 10;
constexpr double kThickness = 5;
constexpr uint kInk = 0x2B2B2B;
constexpr uint kEdge = 0xFFFFFF;
} // namespace

QSizeF CropHandle::naturalSize(const QString& symbol) {
    if (symbol == SYMBOL_HORIZONTAL)
        return {kBarLong, kBarShort};
    if (symbol == SYMBOL_VERTICAL)
        return {kBarShort, kBarLong};
    return {kCorner, kCorner};
}

CropHandle::CropHandle(const QString& name, const QString& symbol, double scaleFactor,
                       QGraphicsItem* parent)
    : UIView(parent), m_name(name), m_symbol(symbol) {
    setAcceptedMouseButtons(Qt::NoButton);
    // A zero or negative scale falls back to 1, so the handle has a size that can be pressed.
    draw(scaleFactor > 0 ? scaleFactor : 1);
}

void CropHandle::draw(double s) {
    const QSizeF size = naturalSize(m_symbol) * s;
    const double w = size.width();
    const double h = size.height();
    const double t = kThickness * s;
    QPainterPath shape;
    if (m_symbol == SYMBOL_HORIZONTAL || m_symbol == SYMBOL_VERTICAL) {
        shape.addRoundedRect(QRectF(0, 0, w, h), t / 2, t / 2);
    } else {
        // An L bracket whose corner lies in the crop rectangle's corner.
        const bool left = m_symbol == SYMBOL_LEFT_TOP || m_symbol == SYMBOL_LEFT_BOTTOM;
        const bool top = m_symbol == SYMBOL_LEFT_TOP || m_symbol == SYMBOL_RIGHT_TOP;
        // At scale 2 the right-bottom bracket is 48 by 48 with arms 10 thick, so they start at x =
        // 38 and y = 38. An unknown symbol is drawn this way too.
        shape.addRect(QRectF(left ? 0 : w - t, 0, t, h));
        shape.addRect(QRectF(0, top ? 0 : h - t, w, t));
        // Merges the two overlapping arms into one outline, so no border line crosses the corner.
        shape = shape.simplified();
    }
    Graphics& g = graphics();
    g.clear();
    // A faint square keeps the whole handle one visible target.
    g.beginFill(kEdge, 0.01);
    g.drawRect(0, 0, w, h);
    g.endFill();
    g.lineStyle(1 * s, kEdge, 0.9);
    g.beginFill(kInk, 0.9);
    g.drawPath(shape);
    g.endFill();
    setSize(w, h);
}

} // namespace zorv
