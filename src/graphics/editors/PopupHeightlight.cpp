/*
 * Edits the caption and highlight attributes of one chart item directly in its XML. The bound
 * QDomElement is a handle to the document's own node, so typed text lands there at once, and
 * hasChanges is set along with it. An item has to be bound through data() first, because both
 * handlers leave the XML alone while none is. Clearing ends with a close event; the popup does not
 * close itself, that is left to whoever listens.
 */
#include "graphics/editors/PopupHeightlight.h"

#include "graphics/content/ChartsElement.h"
#include "model/AppScaleValue.h"
#include "model/QZEventConstants.h"
#include "model/StyleUtils.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteTextFeild.h"

#include <QPainterPath>

namespace zorv {

PopupHeightlight::PopupHeightlight(QGraphicsItem* parent) : UIView(parent) {
    m_caption = new SpriteTextFeild(this);
    m_caption->setStyleName(StyleUtils::STYLE_CHART_GRID_TXTFLD);
    m_caption->setStyle(QStringLiteral("backgroundColor"), 0xEFEFEFu);
    m_caption->setStyle(QStringLiteral("backgroundAlpha"), 1.0);
    m_caption->setStyle(QStringLiteral("borderColor"), 0xFFFFFFu);
    m_caption->setStyle(QStringLiteral("borderAlpha"), 1.0);
    m_caption->setStyle(QStringLiteral("borderVisible"), true);
    m_caption->setPrompt(QStringLiteral("caption"));
    m_caption->setText(QString());

    if (auto icon = IconParser::instance().createSymbol(QStringLiteral("ico_slide_delete"))) {
        icon->setScale(AppScaleValue::INT_PAD_1);
        icon->setParentItem(this);
        // The parent item owns the icon from here on, so the smart pointer gives it up; otherwise
        // the icon would be destroyed at the end of this block.
        m_clear = icon.release();
    } else {
        auto* plain = new UIView(this);
        plain->setSize(AppScaleValue::INT_PAD_20, AppScaleValue::INT_PAD_20);
        plain->graphics().beginFill(0x888888);
        plain->graphics().drawRect(0, 0, AppScaleValue::INT_PAD_20, AppScaleValue::INT_PAD_20);
        m_clear = plain;
    }
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_caption, PlatformEvents::CHANGE, this, &PopupHeightlight::onChange);
    d.addEventListener(m_clear, PlatformEvents::CLICK, this, &PopupHeightlight::onClear);
}

void PopupHeightlight::data(const QDomElement& item) {
    m_item = item;
    // A null element unbinds the popup: the old caption stays on show, but typing no longer writes
    // anywhere.
    if (m_item.isNull())
        return;
    m_item.setAttribute(QStringLiteral("highlight"), QStringLiteral("true"));
    ZorvModel::instance().hasChanges = true;
    // The default caption means none: show the prompt so typing replaces it.
    const QString caption = m_item.attribute(QStringLiteral("caption"));
    m_caption->setText(caption == ChartsElement::STR_NO_ITEM_CAPTION ? QString() : caption);
}

void PopupHeightlight::layout() {
    const double w = width();
    const double h = height();
    const double s2 = AppScaleValue::INT_PAD_2;
    const double s4 = AppScaleValue::INT_PAD_4;
    Graphics& g = graphics();
    g.clear();
    g.lineStyle(AppScaleValue::INT_PAD_1, 0x000000, 0.4);
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, w, h);
    g.endFill();
    g.lineStyle();
    g.beginFill(0xFFFFFF);
    QPainterPath pointer;
    // The tip lies 2 * s4 to the left of the popup's own rectangle, at half its height; the base
    // on the edge is 6 * s2 high.
    pointer.moveTo(0, h / 2 - 3 * s2);
    pointer.lineTo(-2 * s4, h / 2);
    pointer.lineTo(0, h / 2 + 3 * s2);
    pointer.closeSubpath();
    g.drawPath(pointer);
    g.endFill();

    // boundingRect() is in the icon's own unscaled coordinates, so the scale is applied to get the
    // room it takes up here.
    const double iconW = m_clear->boundingRect().width() * m_clear->scale();
    const double iconH = m_clear->boundingRect().height() * m_clear->scale();
    m_caption->setPos(s2, AppScaleValue::INT_PAD_5);
    // The field ends INT_PAD_20 - INT_PAD_10 - s2 before the icon starts. The lower limit of 0
    // keeps a very small popup from asking for a negative size.
    m_caption->setSize(std::max(0.0, w - iconW - AppScaleValue::INT_PAD_20),
                       std::max(0.0, h - AppScaleValue::INT_PAD_10));
    m_clear->setPos(w - AppScaleValue::INT_PAD_10 - iconW, (h - iconH) / 2);
}

void PopupHeightlight::onChange(Event&) {
    if (m_item.isNull())
        return;
    m_item.setAttribute(QStringLiteral("caption"), m_caption->text());
    ZorvModel::instance().hasChanges = true;
}

void PopupHeightlight::onClear(Event&) {
    if (!m_item.isNull()) {
        m_item.setAttribute(QStringLiteral("caption"), QString());
        m_item.setAttribute(QStringLiteral("highlight"), QStringLiteral("false"));
        ZorvModel::instance().hasChanges = true;
    }
    m_caption->setText(QString());
    // Sent last, so a listener that reads the bound item finds the caption already empty and the
    // highlight "false".
    EventDispatcher::instance().dispatchEvent(this, UIEvent(QZEventConstants::EVENT_CLOSE));
}

// m_item is kept, so data() still returns the edited element after closing.
void PopupHeightlight::closePopup() {
    EventDispatcher::instance().removeAllListenersOf(this);
    graphics().clear();
    QZDisplayUtils::removeAllItems(this);
}

} // namespace zorv
