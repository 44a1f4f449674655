/*
 * Holds a set size and a drawing, and turns Qt's scene changes into stage hooks. Size setters end
 * in sizeChanged, where subclasses lay out their content, while itemChange calls the hooks for
 * joining and leaving a scene.
 */
#include "ui/UIView.h"

#include "ui/PointerBridge.h"

#include <QGraphicsScene>
#include <QPainter>

namespace zorv {

UIView::UIView(QGraphicsItem* parent) : QGraphicsObject(parent) {}

UIView::~UIView() = default;

void UIView::setWidth(double w) {
    if (m_width != w) {
        prepareGeometryChange();
        m_width = w;
    }
    // Runs even when the width is unchanged, so a subclass can rely on it to lay out again.
    sizeChanged();
}

void UIView::setHeight(double h) {
    if (m_height != h) {
        prepareGeometryChange();
        m_height = h;
    }
    sizeChanged();
}

void UIView::setSize(double w, double h) {
    prepareGeometryChange();
    m_width = w;
    m_height = h;
    sizeChanged();
}

// The caller may draw beyond the old bounds, so the geometry change and the repaint are announced
// before the surface is handed out.
Graphics& UIView::graphics() {
    prepareGeometryChange();
    update();
    return m_graphics;
}

QRectF UIView::boundingRect() const {
    const QRectF own(0, 0, m_width, m_height);
    if (m_graphics.isEmpty())
        return own;
    return own.united(m_graphics.bounds());
}

QPainterPath UIView::shape() const {
    return m_graphics.hitArea();
}

void UIView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    m_graphics.paint(painter);
}

QVariant UIView::itemChange(GraphicsItemChange change, const QVariant& value) {
    // The scene is still set here, so this is the last moment for leavingStage to use it.
    if (change == ItemSceneChange) {
        if (scene() && !value.value<QGraphicsScene*>())
            leavingStage();
    } else if (change == ItemSceneHasChanged) {
        if (auto* s = value.value<QGraphicsScene*>()) {
            PointerBridge::install(s);
            addedToStage();
        } else {
            removedFromStage();
        }
    }
    return QGraphicsObject::itemChange(change, value);
}

} // namespace zorv
