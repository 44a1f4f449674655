/*
 * A grey rectangle that stands in for real content and counts the presses it receives.
 */
#pragma once

#include <QGraphicsObject>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace zorv::test {

// A plain view of a given size that reports it, as the app's views do.
class TestBlock : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(qreal width READ width WRITE setWidth)
    Q_PROPERTY(qreal height READ height WRITE setHeight)
public:
    TestBlock(qreal w = 100, qreal h = 100, bool takesPresses = true) : m_w(w), m_h(h) {
        // Without accepted buttons, a press passes through the block to whatever lies beneath it.
        if (!takesPresses)
            setAcceptedMouseButtons(Qt::NoButton);
    }
    qreal width() const { return m_w; }
    qreal height() const { return m_h; }
    void setWidth(qreal w) {
        // Qt must hear of the change while boundingRect() still gives the old size, or its item
        // index goes stale.
        prepareGeometryChange();
        m_w = w;
    }
    void setHeight(qreal h) {
        prepareGeometryChange();
        m_h = h;
    }
    QRectF boundingRect() const override { return QRectF(0, 0, m_w, m_h); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        p->fillRect(boundingRect(), Qt::gray);
    }

    int presses = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override {
        ++presses;
        QGraphicsObject::mousePressEvent(e);
        // The base handler ignores a press on an item that can't be moved or selected, so
        // accepting has to come after it.
        e->accept();
    }

private:
    qreal m_w;
    qreal m_h;
};

} // namespace zorv::test
