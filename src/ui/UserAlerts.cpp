/*
 * Draws a one-line notice as a label over a dark rounded box. setMessage measures the text and
 * sets the width, which leads through sizeChanged to a resized label and a redrawn box.
 */
#include "ui/UserAlerts.h"

#include "model/AppScaleValue.h"
#include "model/QZStyleFactory.h"
#include "ui/QZDisplayUtils.h"
#include "ui/UILabel.h"

namespace zorv {

UserAlerts::UserAlerts(QGraphicsItem* parent) : UIView(parent) {
    m_label = QZDisplayUtils::addChild(
        this,
        QZDisplayUtils::createLabel(QString(), QZStyleFactory::STYLE_WHITE_CONTENT,
                                    AppScaleValue::INT_PAD_40 * 4, AppScaleValue::INT_PAD_40));
    m_label->setAcceptedMouseButtons(Qt::NoButton);
    m_label->setStyle(QStringLiteral("color"), 0xFFFFFF);
    m_label->setStyle(QStringLiteral("fontSize"), AppScaleValue::INT_APP_FONT_SIZE_14);
    m_label->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    m_label->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    m_label->setStyle(QStringLiteral("maxDisplayedLines"), 1);
    // Comes last because it runs sizeChanged, which sizes the label created above.
    setSize(AppScaleValue::INT_PAD_40 * 4, AppScaleValue::INT_PAD_40);
}

void UserAlerts::setMessage(const QString& message) {
    m_message = message;
    // The text must be set before measuring; setWidth then lays out the label even if the width
    // stays the same.
    m_label->setText(message);
    // One line, however long: a long notice is wider than the screen.
    setWidth(m_label->measuredWidth() + AppScaleValue::INT_PAD_20);
}

void UserAlerts::sizeChanged() {
    if (m_label)
        m_label->setSize(width(), height());
    draw();
}

void UserAlerts::draw() {
    Graphics& g = graphics();
    // Each size change draws the box anew, so the former one is removed first. graphics() has
    // already asked for the repaint.
    g.clear();
    g.beginFill(0x000000, 0.85);
    g.drawRoundRect(0.5, 0.5, width(), height(), 6, 6);
    g.endFill();
}

} // namespace zorv
