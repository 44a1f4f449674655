/*
 * Builds a busy box from two children, a busy clip and a line of text, and draws its own
 * background behind them. setMessage() measures the text and sets the width from it, and resize()
 * places the children and redraws the box for the current size. Both test the children first, so
 * they can still be called after clear().
 */
#include "ui/ProgressBar.h"

#include "model/AppScaleValue.h"
#include "model/ManageModel.h"
#include "ui/AppFonts.h"
#include "ui/BusyClip.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <cmath>

namespace zorv {

ProgressBar::ProgressBar(QGraphicsItem* parent) : UIView(parent) {
    m_clip = new BusyClip(this);
    m_clip->setScale(AppScaleValue::INT_PAD_1);
    m_text = new QGraphicsSimpleTextItem(this);
    m_text->setFont(AppFonts::font(ManageModel::instance().objTheme.universalFont,
                                   AppScaleValue::INT_APP_FONT_SIZE_14));
    m_text->setBrush(QBrush(QColor(0xFF, 0xFF, 0xFF)));
    setSize(8 * AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT,
            AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT);
}

void ProgressBar::setMessage(const QString& message) {
    m_message = message;
    if (!m_text)
        return;
    m_text->setText(message);
    const QFontMetricsF metrics(m_text->font());
    m_textHeight = metrics.height() + AppScaleValue::INT_PAD_5;
    m_textWidth = metrics.horizontalAdvance(message) + AppScaleValue::INT_PAD_10;
    const double clipRight = AppScaleValue::INT_PAD_10 + (m_clip ? m_clip->width() : 0);
    // With pads of 10 and 20, a clip 32 wide and a text 100 wide, the width is 42 + 20 + 110 =
    // 172.
    setWidth(clipRight + AppScaleValue::INT_PAD_20 + m_textWidth);
    m_text->setY(std::floor((height() - m_textHeight) / 2));
}

void ProgressBar::resize() {
    if (m_clip) {
        m_clip->setPos(AppScaleValue::INT_PAD_10, std::floor((height() - m_clip->height()) / 2));
        if (m_text)
            m_text->setX(m_clip->x() + m_clip->width() + AppScaleValue::INT_PAD_10);
    }
    // The height stays 0 until setMessage() has measured a text.
    if (m_text && m_textHeight > 0)
        m_text->setY(std::floor((height() - m_textHeight) / 2));
    graphics().clear();
    graphics().beginFill(0x000000, 0.85);
    graphics().drawRoundRect(0, 0, width(), height(), 6, 6);
    graphics().endFill();
}

void ProgressBar::clear() {
    delete m_clip;
    delete m_text;
    // The clip's QPointer turns null by itself, but this plain pointer has to be reset by hand.
    m_text = nullptr;
}

} // namespace zorv
