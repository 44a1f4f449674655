/*
 * Records shapes as a list of commands and replays them in order. Each draw call builds a path and
 * passes it to add(), which copies the line and fill settings then in force, so later changes do
 * not touch shapes already recorded. Painting, bounds and hit area all read that list. The last
 * two are computed on demand and cached until a new command or clear() makes them stale.
 */
#include "ui/Graphics.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>

namespace zorv {

QColor Graphics::color(uint rgb, double alpha) {
    QColor c(QRgb(rgb & 0xFFFFFFu));
    c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

// The old pen and picture may remain, but they have no effect until lineStyle() or a begin call
// replaces them.
void Graphics::clear() {
    m_commands.clear();
    m_hitValid = false;
    m_boundsValid = false;
    m_stroke = false;
    m_fill = false;
    m_brush = QBrush();
    m_lineOpen = false;
    m_openLine = QPainterPath();
}

void Graphics::lineStyle(double thickness, uint rgb, double alpha) {
    if (thickness < 0) {
        m_stroke = false;
        return;
    }
    m_stroke = true;
    m_pen = QPen(color(rgb, alpha), thickness);
    m_pen.setJoinStyle(Qt::RoundJoin);
    m_pen.setCapStyle(Qt::RoundCap);
    // A zero-width pen is Qt's cosmetic one-pixel line, the thinnest there is.
    m_pen.setCosmetic(thickness == 0);
}

void Graphics::beginFill(uint rgb, double alpha) {
    m_fill = true;
    m_brush = QBrush(color(rgb, alpha));
    m_smooth = false;
    m_picture = QImage();
}

void Graphics::beginBitmapFill(const QImage& image, const QTransform& matrix, bool repeat,
                               bool smooth) {
    m_fill = true;
    QImage texture = image;
    m_picture = repeat ? QImage() : image;
    m_pictureMatrix = matrix;
    if (!repeat) {
        // Without repetition the edge pixels would tile; pad with transparency.
        QImage padded(image.width() + 2, image.height() + 2, QImage::Format_ARGB32_Premultiplied);
        padded.fill(Qt::transparent);
        QPainter p(&padded);
        p.drawImage(1, 1, image);
        p.end();
        texture = padded;
        // The left factor applies first, so the border is taken off in bitmap pixels before the
        // matrix scales. With a scale of 2, padded pixel 1 maps to 0 and padded pixel 11 maps to
        // 20.
        QTransform shifted = QTransform::fromTranslate(-1, -1) * matrix;
        m_brush = QBrush(texture);
        m_brush.setTransform(shifted);
    } else {
        m_brush = QBrush(texture);
        m_brush.setTransform(matrix);
    }
    m_smooth = smooth;
}

void Graphics::endFill() {
    m_fill = false;
    m_brush = QBrush();
    m_picture = QImage();
}

void Graphics::add(const QPainterPath& path, bool closed) {
    Command c;
    c.path = path;
    c.path.setFillRule(Qt::WindingFill);
    c.stroke = m_stroke;
    c.pen = m_pen;
    // Open line segments are never filled, even while a fill is in force. A shape with neither
    // line nor fill is not recorded at all.
    c.fill = m_fill && closed;
    c.brush = m_brush;
    c.smooth = m_smooth;
    if (c.stroke || c.fill) {
        m_commands.push_back(std::move(c));
        m_hitValid = false;
        m_boundsValid = false;
    }
}

void Graphics::drawRect(double x, double y, double w, double h) {
    QPainterPath p;
    const QRectF rect(x, y, w, h);
    p.addRect(rect);
    add(p, true);
    // An active fill means add() has just recorded this rectangle, so back() is the right command.
    // The matrix may only move and scale, and the mapped bitmap must match the rectangle: at a
    // scale of 2, a 20 by 10 picture fits 40 by 20, while 40 by 21 stays a texture.
    if (m_fill && !m_picture.isNull() && !m_commands.empty() &&
        m_pictureMatrix.type() <= QTransform::TxScale &&
        m_pictureMatrix.mapRect(QRectF(QPointF(0, 0), m_picture.size())) == rect) {
        m_commands.back().picture = m_picture;
        m_commands.back().pictureRect = rect;
        m_commands.back().brush = QBrush(); // its padded copy is not needed
    }
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    if (eh < 0)
        eh = ew;
    QPainterPath p;
    // The arguments are full ellipse widths, so they are halved, then capped at half the side: 30
    // on a box 20 wide gives min(15, 10) = 10.
    const double rx = std::min(std::max(ew, 0.0) / 2, w / 2);
    const double ry = std::min(std::max(eh, 0.0) / 2, h / 2);
    if (rx <= 0 || ry <= 0)
        p.addRect(QRectF(x, y, w, h));
    else
        p.addRoundedRect(QRectF(x, y, w, h), rx, ry);
    add(p, true);
}

QPainterPath Graphics::roundRectPath(const QRectF& r, double tl, double tr, double bl, double br) {
    const double maxR = std::min(r.width(), r.height()) / 2;
    // A box of 100 by 40 caps each radius at 20. The inner max keeps the upper limit from falling
    // below zero for a negative size, which std::clamp does not allow.
    auto clampR = [maxR](double v) { return std::clamp(v, 0.0, std::max(maxR, 0.0)); };
    tl = clampR(tl);
    tr = clampR(tr);
    bl = clampR(bl);
    br = clampR(br);
    QPainterPath p;
    p.moveTo(r.left() + tl, r.top());
    p.lineTo(r.right() - tr, r.top());
    // Angles count anticlockwise from three o'clock, so a sweep of -90 from 90 turns clockwise
    // from the top to the right side. The other corners follow the same way round; a zero radius
    // leaves a sharp corner.
    if (tr > 0)
        p.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    p.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        p.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    p.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        p.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    p.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        p.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    p.closeSubpath();
    return p;
}

void Graphics::drawRoundRectComplex(double x, double y, double w, double h, double tl, double tr,
                                    double bl, double br) {
    add(roundRectPath(QRectF(x, y, w, h), tl, tr, bl, br), true);
}

void Graphics::drawCircle(double x, double y, double radius) {
    QPainterPath p;
    p.addEllipse(QPointF(x, y), radius, radius);
    add(p, true);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    QPainterPath p;
    p.addEllipse(QRectF(x, y, w, h));
    add(p, true);
}

void Graphics::moveTo(double x, double y) {
    m_openLine = QPainterPath();
    m_openLine.moveTo(x, y);
    m_lineOpen = true;
}

// Each segment is recorded as its own command with the line style of that moment, so nothing joins
// them but their round caps. The open line only remembers where the next one starts: the origin if
// there was no moveTo().
void Graphics::lineTo(double x, double y) {
    if (!m_lineOpen)
        moveTo(0, 0);
    const QPointF from = m_openLine.currentPosition();
    QPainterPath segment;
    segment.moveTo(from);
    segment.lineTo(x, y);
    add(segment, false);
    m_openLine.lineTo(x, y);
}

void Graphics::drawPath(const QPainterPath& path) {
    add(path, true);
}

void Graphics::paint(QPainter* painter) const {
    // A clear fill drawn over what is there changes no pixel; shapes filled
    // clear only to take touches are common and can cover the whole stage.
    const bool over = painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    for (const Command& c : m_commands) {
        // In other composition modes a clear fill can erase what is below, so it is skipped only
        // in the normal one. A line on the same shape is still drawn.
        const bool clearFill = over && c.fill && c.picture.isNull() &&
                               c.brush.style() == Qt::SolidPattern && c.brush.color().alpha() == 0;
        if (clearFill && !c.stroke)
            continue;
        // Saving and restoring around each command keeps its pen, brush and hints from reaching
        // the next command or the caller.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, c.smooth);
        if (c.fill && !c.picture.isNull()) {
            painter->drawImage(c.pictureRect, c.picture);
        } else if (c.fill && !clearFill) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(c.brush);
            painter->drawPath(c.path);
        }
        if (c.stroke) {
            painter->setPen(c.pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(c.path);
        }
        painter->restore();
    }
}

QRectF Graphics::bounds() const {
    if (m_boundsValid)
        return m_bounds;
    QRectF r;
    for (const Command& c : m_commands) {
        QRectF b = c.path.boundingRect();
        if (c.stroke) {
            // Half the pen lies outside the path, and the thinnest line counts as 1 wide. A line
            // from (0, 0) to (10, 0) with a pen of 4 gives x -2 to 12 and y -2 to 2.
            const double half = std::max(c.pen.widthF(), 1.0) / 2;
            b.adjust(-half, -half, half, half);
        }
        r = r.isNull() ? b : r.united(b);
    }
    m_bounds = r;
    m_boundsValid = true;
    return m_bounds;
}

QPainterPath Graphics::hitArea() const {
    if (m_hitValid)
        return m_hit;
    // A true union, so that overlapping shapes of either orientation never cancel.
    QPainterPath area;
    for (const Command& c : m_commands) {
        // Clear fills count here although paint() skips them. A filled shape counts by its path
        // alone, so its line adds no touch area outside; only unfilled shapes are widened to their
        // stroke.
        if (c.fill) {
            area = area.united(c.path);
        } else if (c.stroke) {
            QPainterPathStroker stroker;
            stroker.setWidth(std::max(c.pen.widthF(), 1.0));
            area = area.united(stroker.createStroke(c.path));
        }
    }
    m_hit = area;
    m_hitValid = true;
    return m_hit;
}

} // namespace zorv
