/*
 * Lets the user drag a crop rectangle over a fitted picture. resize() derives the picture
 * rectangle m_org and the crop m_cropped from the source, the clip and the overlay's size; the
 * setters only store, so it has to be called after them. A press picks a handle or the crop's
 * inside, moves then change m_cropped and lay out handles and veil again, and the end of the drag
 * copies it to m_ref and notifies listeners. All three rectangles are in overlay coordinates,
 * while handles are placed relative to the crop's corner.
 */
#include "graphics/image/CropImage.h"

#include "graphics/ZorvUtils.h"
#include "graphics/image/CropHandle.h"
#include "model/ManageModel.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "ui/QZDisplayUtils.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <cmath>

namespace zorv {

namespace {
// Whole units, halves upward; 0 stays 0.
double unit(double v) {
    // Negative halves go up as well: a bar 32 wide centred on a crop 15 wide sits at -8.5 and is
    // placed at -8.
    return v == 0 ? 0 : std::floor(v + 0.5);
}

// The parts of a outside b, as up to four disjoint rectangles.
QList<QRectF> rectMinus(const QRectF& a, const QRectF& b) {
    if (a.isEmpty())
        return {};
    const QRectF i = a.intersected(b);
    if (i.isEmpty())
        return {a};
    QList<QRectF> parts;
    auto keep = [&parts](const QRectF& r) {
        if (r.width() > 0 && r.height() > 0)
            parts.append(r);
    };
    // Full-width strips above and below, then the pieces left and right at the overlap's height.
    // For a = 100 by 80 at (0, 0) and b = 50 by 40 at (20, 10) the strips are 10 and 30 high, the
    // side pieces 20 and 30 wide.
    keep(QRectF(a.left(), a.top(), a.width(), i.top() - a.top()));
    keep(QRectF(a.left(), i.bottom(), a.width(), a.bottom() - i.bottom()));
    keep(QRectF(a.left(), i.top(), i.left() - a.left(), i.height()));
    keep(QRectF(i.right(), i.top(), a.right() - i.right(), i.height()));
    return parts;
}

struct HandlePlacement {
    const char* name;
    const QString& symbol;
};
} // namespace

CropImage::CropImage(QGraphicsItem* parent) : UIView(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    // The veil is created before the handle layer, so the handles are stacked above it. Neither
    // takes buttons, which leaves the presses to the overlay.
    m_veil = new UIView(this);
    m_veil->setAcceptedMouseButtons(Qt::NoButton);
    m_handleLayer = new UIView(this);
    m_handleLayer->setAcceptedMouseButtons(Qt::NoButton);
    const double scale = ManageModel::instance().appScaleFactor;
    const HandlePlacement placements[] = {
        {"TopLeft", CropHandle::SYMBOL_LEFT_TOP},         {"Top", CropHandle::SYMBOL_HORIZONTAL},
        {"TopRight", CropHandle::SYMBOL_RIGHT_TOP},       {"Right", CropHandle::SYMBOL_VERTICAL},
        {"BottomRight", CropHandle::SYMBOL_RIGHT_BOTTOM}, {"Bottom", CropHandle::SYMBOL_HORIZONTAL},
        {"BottomLeft", CropHandle::SYMBOL_LEFT_BOTTOM},   {"Left", CropHandle::SYMBOL_VERTICAL},
    };
    // The order matters: handleAt() searches from the end, so a later handle wins where two
    // overlap.
    for (const HandlePlacement& s : placements)
        m_handles.append(
            new CropHandle(QString::fromLatin1(s.name), s.symbol, scale, m_handleLayer));
}

// Starts again from m_rectClip, so a crop dragged since the last call is lost unless the caller
// has stored it there.
void CropImage::resize() {
    if (m_removed)
        return;
    m_realWidth = width();
    m_realHeight = height();
    const double sw = m_source.width();
    const double sh = m_source.height();
    const QSizeF fitted = ZorvUtils::calculateAspectRatio(sw, sh, m_realWidth, m_realHeight);
    const double fw = fitted.width();
    const double fh = fitted.height();
    m_realWidth = fw;
    m_realHeight = fh;
    QRectF start(0, 0, fw, fh);
    // Scales the clip from source pixels to fitted units: with a source 400 wide shown 200 wide, a
    // clip at x = 100 starts at 50. The size check avoids dividing by zero for an empty image.
    if (m_rectClip && sw > 0 && sh > 0) {
        start = QRectF(m_rectClip->x() * fw / sw, m_rectClip->y() * fh / sh,
                       m_rectClip->width() * fw / sw, m_rectClip->height() * fh / sh);
    }
    drawBackground();
    // Centres the picture: 200 wide in an overlay 300 wide, it starts at x = 50. The crop, so far
    // relative to the picture, is then shifted by the same corner.
    m_org = QRectF(width() / 2 - fw / 2, height() / 2 - fh / 2, fw, fh);
    m_cropped = start.translated(m_org.topLeft());
    m_ref = m_cropped;
    m_veil->setPos(m_org.topLeft());
    m_veil->setSize(fw, fh);
    layoutHandles();
}

void CropImage::drawBackground() {
    Graphics& g = graphics();
    g.clear();
    g.beginFill(0xF8F8F8, 0.2);
    g.drawRoundRect(0, 0, width(), height(), 4, 4);
    g.endFill();
}

void CropImage::layoutHandles() {
    if (!m_handleLayer)
        return;
    const double w = m_cropped.width();
    const double h = m_cropped.height();
    m_handleLayer->setPos(m_cropped.topLeft());
    m_handleLayer->setSize(w, h);
    for (CropHandle* handle : std::as_const(m_handles)) {
        if (!handle)
            continue;
        const double hw = handle->width();
        const double hh = handle->height();
        const QString& n = handle->name();
        // "TopLeft" matches no branch and stays at (0, 0), the crop's corner. The others are set
        // inside the far edges or centred: "Top", 32 wide on a crop 100 wide, gets x = 34.
        double x = 0;
        double y = 0;
        if (n == QLatin1String("Top")) {
            x = w / 2 - hw / 2;
        } else if (n == QLatin1String("TopRight")) {
            x = w - hw;
        } else if (n == QLatin1String("Right")) {
            x = w - hw;
            y = h / 2 - hh / 2;
        } else if (n == QLatin1String("BottomRight")) {
            x = w - hw;
            y = h - hh;
        } else if (n == QLatin1String("Bottom")) {
            x = w / 2 - hw / 2;
            y = h - hh;
        } else if (n == QLatin1String("BottomLeft")) {
            y = h - hh;
        } else if (n == QLatin1String("Left")) {
            y = h / 2 - hh / 2;
        }
        handle->setPos(unit(x), unit(y));
    }
    drawMask();
}

void CropImage::drawMask() {
    if (!m_veil || !m_handleLayer)
        return;
    const QPointF corner(std::abs(m_handleLayer->x() - m_veil->x()),
                         std::abs(m_handleLayer->y() - m_veil->y()));
    // The even-odd cut of the hole as separate rectangles: the drawing fills
    // by winding, so a path with a hole would be filled whole.
    const QRectF whole(0, 0, m_org.width(), m_org.height());
    const QRectF hole(corner, m_cropped.size());
    Graphics& g = m_veil->graphics();
    g.clear();
    g.beginFill(0xFFFFFF, 0.6);
    // The second difference is empty as long as the crop lies within the picture.
    for (const QRectF& r : rectMinus(whole, hole) + rectMinus(hole, whole))
        g.drawRect(r.x(), r.y(), r.width(), r.height());
    g.endFill();
}

// Forces the crop into the picture and up to the minimum size. The order counts: the corner is
// first held minCropSize away from the far edges, so that raising the size afterwards does not
// push the crop out again. In a picture from 0 to 100, a crop at x = 95 and 5 wide moves to 85 and
// then grows to 15, ending at 100.
void CropImage::setCoordIfOutofBounds() {
    QRectF& c = m_cropped;
    const QRectF& p = m_org;
    if (c.x() < p.x())
        c.moveLeft(p.x());
    if (c.y() < p.y())
        c.moveTop(p.y());
    if (c.width() > p.width())
        c.setWidth(p.width());
    if (c.height() > p.height())
        c.setHeight(p.height());
    if (c.x() + c.width() > p.x() + p.width())
        c.setWidth(p.x() + p.width() - c.x());
    if (c.y() + c.height() > p.y() + p.height())
        c.setHeight(p.y() + p.height() - c.y());
    if (c.x() > p.x() + p.width() - minCropSize)
        c.moveLeft(p.x() + p.width() - minCropSize);
    if (c.y() > p.y() + p.height() - minCropSize)
        c.moveTop(p.y() + p.height() - minCropSize);
    // A handle dragged past the opposite edge gives a negative width, which is raised here too, so
    // the crop shrinks to the minimum instead of flipping over.
    if (c.width() < minCropSize)
        c.setWidth(minCropSize);
    if (c.height() < minCropSize)
        c.setHeight(minCropSize);
    layoutHandles();
}

QString CropImage::handleAt(const QPointF& p) const {
    // The last added lies on top.
    for (auto it = m_handles.crbegin(); it != m_handles.crend(); ++it) {
        const CropHandle* handle = *it;
        if (!handle || !handle->isVisible())
            continue;
        // Handle positions are relative to the layer, so the layer's position is added to compare
        // with a point of the overlay.
        const QRectF r(m_handleLayer->pos() + handle->pos(),
                       QSizeF(handle->width(), handle->height()));
        if (r.contains(p))
            return handle->name();
    }
    return QString();
}

void CropImage::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // The overlay takes every press over the picture area.
    event->accept();
    // Another press during a drag is ignored, so the handle and offset chosen first stay in force.
    if (m_removed || m_dragging)
        return;
    const QPointF p = event->pos();
    const QString handle = handleAt(p);
    const QRectF& c = m_cropped;
    // Handles are tested before the crop's inside because they lie within it; the other way round,
    // a press on one would move the whole crop.
    if (!handle.isEmpty()) {
        m_handleName = handle;
    } else if (c.x() < p.x() && p.x() < c.x() + c.width() && c.y() < p.y() &&
               p.y() < c.y() + c.height()) {
        // An empty handle name marks a move of the whole crop; mouseMoveEvent() chooses by it.
        m_handleName.clear();
        // Keeps the grabbed point under the pointer: with the crop at (40, 30) and a press at (60,
        // 50) the offset is (-20, -20), so a move to (70, 55) puts the corner at (50, 35).
        m_dragOffset = m_handleLayer->pos() - p;
    } else {
        return;
    }
    m_dragging = true;
    m_moved = false;
}

void CropImage::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (!m_dragging)
        return;
    const QPointF p = event->pos();
    m_moved = true;
    if (!QRectF(0, 0, width(), height()).contains(p)) {
        // Leaving the overlay ends the drag where it stands.
        endDrag();
        return;
    }
    if (m_handleName.isEmpty())
        moveTo(p);
    else
        dragHandleTo(p);
}

void CropImage::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
    if (m_dragging)
        endDrag();
}

// Edge handles change one axis, corner handles both. The edge opposite the handle is taken from
// m_ref, which stays unchanged during the drag, so limits applied to m_cropped on one move do not
// shift it on the next.
void CropImage::dragHandleTo(const QPointF& m) {
    const QRectF& p = m_org;
    const QRectF& r = m_ref;
    QRectF& c = m_cropped;
    const QString& n = m_handleName;
    const bool left = n == QLatin1String("Left") || n == QLatin1String("TopLeft") ||
                      n == QLatin1String("BottomLeft");
    const bool top = n == QLatin1String("Top") || n == QLatin1String("TopLeft") ||
                     n == QLatin1String("TopRight");
    const bool right = n == QLatin1String("Right") || n == QLatin1String("TopRight") ||
                       n == QLatin1String("BottomRight");
    const bool bottom = n == QLatin1String("Bottom") || n == QLatin1String("BottomLeft") ||
                        n == QLatin1String("BottomRight");
    double x = c.x();
    double y = c.y();
    double w = c.width();
    double h = c.height();
    if (left) {
        // The edge is limited before the width is derived, so the right side stays put. With a
        // reference at x = 40 and 100 wide, a pointer at 60 gives a width of 80, still ending at
        // 140.
        x = m.x() > p.x() ? m.x() : p.x();
        w = r.x() + r.width() - x;
    }
    if (right)
        w = m.x() - r.x();
    if (top) {
        y = m.y() > p.y() ? m.y() : p.y();
        h = r.y() + r.height() - y;
    }
    if (bottom)
        h = m.y() - r.y();
    c = QRectF(x, y, w, h);
    setCoordIfOutofBounds();
}

void CropImage::moveTo(const QPointF& m) {
    const QRectF& p = m_org;
    QRectF& c = m_cropped;
    const double nx = m.x() + m_dragOffset.x();
    const double ny = m.y() + m_dragOffset.y();
    c.moveLeft(nx > p.x() ? nx : p.x());
    c.moveTop(ny > p.y() ? ny : p.y());
    // Shifts the crop back rather than trimming it, so a move keeps its size: 40 wide in a picture
    // from 0 to 100, a wanted x of 80 becomes 60. setCoordIfOutofBounds() would cut the width
    // instead.
    if (c.x() + c.width() > p.x() + p.width())
        c.moveLeft(p.x() + p.width() - c.width());
    if (c.y() + c.height() > p.y() + p.height())
        c.moveTop(p.y() + p.height() - c.height());
    layoutHandles();
}

void CropImage::endDrag() {
    m_dragging = false;
    m_moved = false;
    m_handleName.clear();
    storeCroppedRef();
    // Sent after the state is reset and the reference stored, so listeners see no drag in progress
    // and m_ref equal to the new crop.
    Event resized(EVENT_HANDLES_RESIZED);
    EventDispatcher::instance().dispatchEvent(this, resized);
}

void CropImage::removeAllItems() {
    // Set first, so a later resize() or press returns before it touches the removed children.
    m_removed = true;
    m_dragging = false;
    // Gives up a mouse grab still held from a press, so the rest of that gesture is no longer sent
    // here.
    if (scene() && scene()->mouseGrabberItem() == this)
        ungrabMouse();
    EventDispatcher::instance().removeAllListenersOf(this);
    // The list holds only guarded pointers, so clearing it deletes no handle; the children are
    // removed by the next call.
    m_handles.clear();
    QZDisplayUtils::removeAllItems(this);
}

} // namespace zorv
