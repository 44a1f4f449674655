/*
 * Lays out one folder row with a fixed height, leaving room for an icon to the left of the name
 * and giving the text the rest of the width.
 */
#include "export/BoxDropFolderListItemRender.h"

#include "model/AppScaleValue.h"

#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QPen>

namespace zorv {

BoxDropFolderListItemRender::BoxDropFolderListItemRender(const QString& name, const QString& id,
                                                         QGraphicsItem* parent)
    : UIView(parent), m_name(name), m_id(id) {
    m_text = new QGraphicsTextItem(name, this);
    QFont f = m_text->font();
    f.setPixelSize(int(AppScaleValue::INT_APP_FONT_SIZE_14));
    m_text->setFont(f);
    setSize(0, AppScaleValue::INT_NORMAL_BUTTON_HEIGHT);
}

void BoxDropFolderListItemRender::sizeChanged() {
    const double iconW = AppScaleValue::INT_PAD_40;
    m_text->setPos(AppScaleValue::INT_PAD_5 + iconW + AppScaleValue::INT_PAD_10,
                   (height() - m_text->boundingRect().height()) / 2);
    // Clamped at 0 because Qt reads a text width of -1 as no wrapping at all.
    m_text->setTextWidth(std::max(0.0, width() - m_text->x()));
}

} // namespace zorv
