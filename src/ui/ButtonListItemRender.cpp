/*
 * Shows one XML element as a line of text over a painted background. setData() fills the label,
 * setSelected() changes only its opacity, and sizeChanged() refits the label and repaints the
 * background. Data and selection are independent, so a row given new data keeps its selected look.
 */
#include "ui/ButtonListItemRender.h"

#include "model/AppScaleValue.h"
#include "model/QZStyleFactory.h"
#include "ui/QZDisplayUtils.h"

namespace zorv {

ButtonListItemRender::ButtonListItemRender(QGraphicsItem* parent) : UIView(parent) {
    m_label = QZDisplayUtils::addChild(
        this, QZDisplayUtils::createLabel(QString(), QZStyleFactory::STYLE_BLACK_CONTENT, 200,
                                          AppScaleValue::INT_PAD_40));
    // Leaves mouse presses to the items beneath the label, such as the row.
    m_label->setAcceptedMouseButtons(Qt::NoButton);
    m_label->setX(AppScaleValue::INT_PAD_10);
    m_label->setStyle(QStringLiteral("maxDisplayedLines"), 1);
    m_label->setOpacity(0.6);
    // Comes after the label is made, since sizeChanged() dereferences m_label.
    setHeight(rowHeight());
}

double ButtonListItemRender::rowHeight() {
    return AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT + AppScaleValue::INT_PAD_10;
}

// A name attribute wins even when it is empty, which leaves the label blank. With neither name nor
// title, data() returns the new element although the old text stays.
void ButtonListItemRender::setData(const QDomElement& data) {
    m_data = data;
    QString text;
    if (data.hasAttribute(QStringLiteral("name"))) {
        text = data.attribute(QStringLiteral("name"));
    } else if (const QDomElement title = data.firstChildElement(QStringLiteral("title"));
               !title.isNull()) {
        text = title.text().isEmpty() ? STR_EMPTY_TITLE : title.text();
    } else {
        return; // the label keeps its text
    }
    m_label->setText(text);
    m_label->setStyle(QStringLiteral("textAlign"), QStringLiteral("left"));
    m_label->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    m_label->setStyle(QStringLiteral("color"), TEXT_COLOR);
}

void ButtonListItemRender::setSelected(bool selected) {
    m_selected = selected;
    m_label->setOpacity(selected ? 1.0 : 0.6);
}

void ButtonListItemRender::sizeChanged() {
    // The height left over keeps the label clear of the separator strip.
    m_label->setSize(width() - AppScaleValue::INT_PAD_20, height() - AppScaleValue::INT_PAD_1);
    draw();
}

void ButtonListItemRender::draw() {
    const double w = width();
    const double h = height();
    Graphics& g = graphics();
    // Drops the previous size's shapes before drawing anew.
    g.clear();
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, w, h);
    g.endFill();
    // Filled after the white background, which would otherwise cover it.
    g.beginFill(SEPARATOR_COLOR);
    g.drawRect(AppScaleValue::INT_PAD_20, h - AppScaleValue::INT_PAD_1,
               w - AppScaleValue::INT_PAD_40, AppScaleValue::INT_PAD_1);
    g.endFill();
}

} // namespace zorv
