#include "graphics/SlideTextField.h"

#include <QStyleOptionGraphicsItem>
#include <QTextDocument>
#include <QTextOption>

namespace zorv {

SlideTextField::SlideTextField(double width, double height, QGraphicsItem* parent)
    : QGraphicsTextItem(parent), m_width(width), m_height(height) {
    setTextWidth(width);
}

void SlideTextField::setWidth(double w) {
    prepareGeometryChange();
    m_width = w;
    setTextWidth(m_wordWrap ? w : -1);
}

void SlideTextField::setHeight(double h) {
    prepareGeometryChange();
    m_height = h;
}

void SlideTextField::setWordWrap(bool on) {
    m_wordWrap = on;
    setTextWidth(on ? m_width : -1);
}

void SlideTextField::setAlignment(Qt::Alignment a) {
    m_alignment = a;
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(a);
    document()->setDefaultTextOption(option);
}

QRectF SlideTextField::boundingRect() const {
    return QGraphicsTextItem::boundingRect().united(QRectF(0, 0, m_width, m_height));
}

void SlideTextField::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                           QWidget* widget) {
    // The box holds the whole document, so Qt's cut to it would cut nothing,
    // and on a turned stage each cut is a mask made afresh.
    QStyleOptionGraphicsItem uncut(*option);
    uncut.exposedRect = QRectF();
    QGraphicsTextItem::paint(painter, &uncut, widget);
}

} // namespace zorv
