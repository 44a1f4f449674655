/*
 * Binds one chart item to a star, a label field and a value field, and turns user input into
 * attribute changes or events. Binding an item, or a null element for an empty row, refreshes the
 * fields, star and enabled state together. Typing is written straight to the item, while creating,
 * deleting and highlighting are only announced, leaving the listener to change the chart and
 * rebind the row. The delete button exists only between a focus-in on a bound row and the next
 * focus-out, press or unbinding.
 */
#include "graphics/editors/ChartGridEditorItem.h"

#include "model/AppScaleValue.h"
#include "model/DataHelper.h"
#include "model/StyleUtils.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/VectorIcon.h"

namespace zorv {

namespace {
SpriteTextFeild* makeField(QGraphicsItem* parent, const QString& prompt, int maxChar) {
    auto* f = new SpriteTextFeild(parent);
    f->setStyleName(StyleUtils::STYLE_CUSTOM_PLAIN_CHART);
    f->setStyle(QStringLiteral("backgroundColor"), 0xFFFFFFu);
    f->setStyle(QStringLiteral("backgroundAlpha"), 1.0);
    f->setStyle(QStringLiteral("cornerRadius"), 10);
    f->setStyle(QStringLiteral("borderColor"), 0x000000u);
    f->setStyle(QStringLiteral("borderAlpha"), 1.0);
    f->setStyle(QStringLiteral("stroke"), 2);
    f->setStyle(QStringLiteral("borderVisible"), true);
    f->setStyle(QStringLiteral("focusOnEdit"), true);
    f->setPrompt(prompt);
    f->setMaxChar(maxChar);
    f->setText(QString());
    return f;
}
} // namespace

ChartGridEditorItem::ChartGridEditorItem(QGraphicsItem* parent) : UIView(parent) {
    auto star = IconParser::instance().createSymbol(QStringLiteral("ico_highlight"));
    if (star) {
        star->setScale(AppScaleValue::INT_PAD_1);
        star->setParentItem(this);
        // The parent item now owns the symbol, so the smart pointer must let go of it or it would
        // be deleted twice.
        m_star = star.release();
    } else {
        // Without the icon library a plain view keeps the row usable.
        auto* plain = new UIView(this);
        plain->setSize(AppScaleValue::INT_PAD_30, AppScaleValue::INT_PAD_30);
        plain->graphics().beginFill(0xBBBBBB);
        plain->graphics().drawCircle(AppScaleValue::INT_PAD_30 / 2, AppScaleValue::INT_PAD_30 / 2,
                                     AppScaleValue::INT_PAD_10);
        m_star = plain;
    }
    m_label = makeField(this, QStringLiteral("label"), 20);
    m_value = makeField(this, QStringLiteral("0"), 8);
    // Limits typing to digits, point, comma and minus; the value is still stored as text, just as
    // typed.
    m_value->setRestrict(QStringLiteral("0-9.,\\-"));

    auto& d = EventDispatcher::instance();
    for (SpriteTextFeild* f : {m_label.data(), m_value.data()}) {
        d.addEventListener(f, PlatformEvents::FOCUS_IN, this, &ChartGridEditorItem::onFocusIn);
        d.addEventListener(f, PlatformEvents::FOCUS_OUT, this, &ChartGridEditorItem::onFocusOut);
        d.addEventListener(f, PlatformEvents::CHANGE, this, &ChartGridEditorItem::onChange);
    }
    d.addEventListener(m_star, PlatformEvents::CLICK, this, &ChartGridEditorItem::onStarTap);
    // No item is set yet, so the row starts empty: star hidden, fields dimmed and disabled until
    // data or setAcceptsNew is called.
    applyBinding();
}

// Frame 2 is the lit star and 1 the unlit one. The plain fallback view has no frames, so its state
// comes from m_highlight.
int ChartGridEditorItem::starFrame() const {
    if (auto* icon = qobject_cast<VectorIcon*>(m_star.data()))
        return icon->currentFrame();
    return m_highlight ? 2 : 1;
}

// A QDomElement is a handle to a shared node, so the row edits the chart's own item and not a
// copy.
void ChartGridEditorItem::data(const QDomElement& item) {
    m_item = item;
    applyBinding();
}

void ChartGridEditorItem::applyBinding() {
    const bool bound = !m_item.isNull();
    m_star->setVisible(bound);
    if (bound) {
        m_label->setText(m_item.attribute(QStringLiteral("name")));
        m_value->setText(m_item.attribute(QStringLiteral("value")));
        setHighlight(m_item.attribute(QStringLiteral("highlight")) == QLatin1String("true"));
    } else {
        m_label->setText(QString());
        m_value->setText(QString());
        setHighlight(false);
        // An unbound row must not keep its delete button, since there is no item left for it to
        // delete.
        hideDelete();
    }
    const double alpha = bound ? 1.0 : 0.7;
    m_label->setOpacity(alpha);
    m_value->setOpacity(alpha);
    // Whether the fields take input depends on the item as well, so it is worked out again with
    // the flag last set.
    setAcceptsNew(m_acceptsNew);
}

void ChartGridEditorItem::setAcceptsNew(bool accepts) {
    m_acceptsNew = accepts;
    const bool input = !m_item.isNull() || accepts;
    m_label->setEnabled(input);
    m_value->setEnabled(input);
}

// Changes only the star's look and the flag; the item's "highlight" attribute is not written here.
void ChartGridEditorItem::setHighlight(bool on) {
    m_highlight = on;
    if (auto* icon = qobject_cast<VectorIcon*>(m_star.data()))
        icon->gotoAndStop(on ? 2 : 1);
    m_star->update();
}

void ChartGridEditorItem::layout() {
    const double h = height();
    const double s2 = AppScaleValue::INT_PAD_2;
    double starW = AppScaleValue::INT_PAD_30;
    double starH = starW;
    if (auto* icon = qobject_cast<IconItem*>(m_star.data())) {
        starW = icon->width();
        starH = icon->height();
    }
    m_star->setPos(0, (h - starH) / 2);
    // With a width of 365, a star of 30 and a gap of 2, the rest is 333 and the label gets 166.5.
    // The value field starts at 200.5 and is 164.5 wide, so it ends exactly at 365.
    const double rest = width() - starW - s2;
    const double labelW = rest / 2;
    const double fieldH = h - s2;
    m_label->setSize(labelW, fieldH);
    m_label->setPos(starW + s2, (h - fieldH) / 2);
    m_value->setSize(std::max(0.0, labelW - s2), fieldH);
    m_value->setPos(starW + s2 + labelW + s2, (h - fieldH) / 2);
    if (m_delete)
        m_delete->setPos(-m_delete->width() - AppScaleValue::INT_PAD_10 - AppScaleValue::INT_PAD_4,
                         (h - m_delete->height()) / 2);
}

void ChartGridEditorItem::onFocusIn(Event&) {
    // Focus on an empty row only asks for an item. Even if the listener binds one during the
    // dispatch, the delete button waits for a later focus-in.
    if (m_item.isNull()) {
        if (m_acceptsNew)
            EventDispatcher::instance().dispatchEvent(this, UIEvent(EVENT_CREATE));
        return;
    }
    showDelete();
}

void ChartGridEditorItem::onFocusOut(Event&) {
    hideDelete();
}

void ChartGridEditorItem::onChange(Event& e) {
    // Without an item there is nowhere to store the text, so changes in an empty row are dropped.
    if (m_item.isNull())
        return;
    if (e.currentTarget() == m_label)
        m_item.setAttribute(QStringLiteral("name"), m_label->text());
    else if (e.currentTarget() == m_value)
        m_item.setAttribute(QStringLiteral("value"), m_value->text());
    else
        return;
    ZorvModel::instance().hasChanges = true;
}

void ChartGridEditorItem::onStarTap(Event&) {
    if (m_item.isNull() || !m_star->isVisible())
        return;
    setHighlight(true);
    // Bubbles, unlike the create and delete events. The star is lit beforehand, and the listener
    // has to update the items.
    EventDispatcher::instance().dispatchEvent(this, UIEvent(EVENT_HIGHLIGHT, true, true));
}

void ChartGridEditorItem::showDelete() {
    // Moving between the label and the value can bring another focus-in, which must not add a
    // second button.
    if (m_delete)
        return;
    auto* button = new SpriteButton(this);
    button->setStyleName(StyleUtils::STYLE_DEFAULT_SPRITE_BUTTON);
    if (auto icon = IconParser::instance().getIcon(QStringLiteral("ico_delete_entry"))) {
        const double side = std::max(icon->width(), icon->height());
        button->setIcon(std::move(icon));
        button->setSize(side, side);
    } else {
        button->setSize(AppScaleValue::INT_PAD_30, AppScaleValue::INT_PAD_30);
    }
    button->setToolTip(
        DataHelper::getToolTipText(QStringLiteral("deleteentry"), QStringLiteral("menu")));
    m_delete = button;
    // Listens for the press and not the click, because focus-out disposes of the button and could
    // do so before a click is complete.
    EventDispatcher::instance().addEventListener(button, PlatformEvents::MOUSE_DOWN, this,
                                                 &ChartGridEditorItem::onDeletePress);
    // The button's position depends on its size, which is known only now.
    layout();
}

void ChartGridEditorItem::hideDelete() {
    if (!m_delete)
        return;
    QGraphicsItem* button = m_delete;
    // The member is cleared before disposal, so a nested call finds no button and returns at once.
    m_delete.clear();
    QZDisplayUtils::removeAndDispose(button);
}

void ChartGridEditorItem::onDeletePress(Event&) {
    // The button goes before the event is sent, since the listener may bind this row to something
    // else.
    hideDelete();
    EventDispatcher::instance().dispatchEvent(this, UIEvent(EVENT_DELETE));
}

// Lets go of the item without refreshing the fields, so their text stays as it was; to show an
// empty row, call data with a null element instead.
void ChartGridEditorItem::clear() {
    EventDispatcher::instance().removeAllListenersOf(this);
    hideDelete();
    m_item = QDomElement();
}

} // namespace zorv
