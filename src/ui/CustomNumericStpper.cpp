/*
 * Steps through a list of values and shows the current one between two arrows. Arrow clicks and
 * swipes end in next or previous, which move m_index, update the text through show and then report
 * the step through send. Setting the data or the index from outside updates the text without an
 * event, so an owner does not hear its own changes. m_count mirrors the size of m_data, and both
 * are written together in setData.
 */
#include "ui/CustomNumericStpper.h"

#include "model/AppScaleValue.h"
#include "model/StyleUtils.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteTextFeild.h"

#include <algorithm>

namespace zorv {

CustomNumericStpper::CustomNumericStpper(QGraphicsItem* parent) : UIView(parent) {
    m_text = new SpriteTextFeild(this); // children: owned by the stepper
    m_text->setEditable(false);
    m_text->setStyleName(StyleUtils::STYLE_PLAIN_14);
    m_text->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    m_text->setStyle(QStringLiteral("color"), 0xFFFFFFu);
    m_text->setStyle(QStringLiteral("backgroundAlpha"), 0);
    if (UITextField* inner = m_text->txtLabel())
        inner->setSelectable(false);
    auto& icons = IconParser::instance();
    m_prev =
        QZDisplayUtils::addChild(this, icons.createSymbol(QStringLiteral("ico_present_previous")));
    m_next = QZDisplayUtils::addChild(this, icons.createSymbol(QStringLiteral("ico_present_next")));
    auto& d = EventDispatcher::instance();
    // The code allows for a missing arrow symbol: the pointer is tested here and wherever an arrow
    // is used later, and swipes keep working without it.
    for (VectorIcon* arrow : {m_prev.data(), m_next.data()}) {
        if (arrow)
            arrow->setScale(AppScaleValue::INT_PAD_1);
    }
    if (m_prev)
        d.addEventListener(m_prev, PlatformEvents::CLICK, this, &CustomNumericStpper::onPrevious);
    if (m_next)
        d.addEventListener(m_next, PlatformEvents::CLICK, this, &CustomNumericStpper::onNext);
    d.addEventListener(this, PlatformEvents::GESTURE_SWIPE, this, &CustomNumericStpper::onSwipe);
}

// The other overloads convert their input and end here. The index is kept, so a new list shows its
// value at the old position; if the list is too short for that, the text stays as it was.
void CustomNumericStpper::setData(const QVariantList& data) {
    m_data = data;
    m_count = int(data.size());
    if (m_index >= 0 && m_index < m_count)
        show(m_index);
}

void CustomNumericStpper::setData(const QStringList& texts) {
    QVariantList list;
    for (const QString& t : texts)
        list << t;
    setData(list);
}

void CustomNumericStpper::setData(const QList<QDomElement>& elements) {
    QVariantList list;
    for (const QDomElement& e : elements)
        list << QVariant::fromValue(e);
    setData(list);
}

// Stores the index without a range check, so an owner may set it before the data arrives; setData
// shows the value once the index fits. With an index outside the list, selectedItem returns an
// invalid value.
void CustomNumericStpper::setSelectedIndex(int index) {
    m_index = index;
    if (!m_data.isEmpty() && index >= 0 && index < m_count)
        show(index);
}

QVariant CustomNumericStpper::selectedItem() const {
    if (m_index >= 0 && m_index < m_count)
        return m_data.at(m_index);
    return QVariant();
}

// For an element with the attribute id of 7, the field "@id" gives "7". A missing attribute or
// child gives an empty text, and values that are not elements ignore the field altogether.
QString CustomNumericStpper::labelOf(const QVariant& value) const {
    if (value.typeId() == qMetaTypeId<QDomElement>()) {
        const QDomElement e = value.value<QDomElement>();
        if (m_labelFeild.isEmpty())
            return e.text();
        if (m_labelFeild.startsWith(QLatin1Char('@')))
            return e.attribute(m_labelFeild.mid(1));
        return e.firstChildElement(m_labelFeild).text();
    }
    return value.toString();
}

QString CustomNumericStpper::shownText() const {
    return m_text ? m_text->text() : QString();
}

// Changing the label field does not call this, so a new field takes effect with the next step,
// index or data that is set.
void CustomNumericStpper::show(int index) {
    if (m_text && index >= 0 && index < m_data.size())
        m_text->setText(labelOf(m_data.at(index)));
}

void CustomNumericStpper::setColor(uint color) {
    if (m_text)
        m_text->setStyle(QStringLiteral("color"), color);
    IconItem::ColorAdjust tint;
    tint.flatColor = color;
    for (VectorIcon* arrow : {m_prev.data(), m_next.data()}) {
        if (arrow)
            arrow->setColorAdjust(tint);
    }
}

void CustomNumericStpper::sizeChanged() {
    const double w = width();
    const double h = height();
    const double pad = AppScaleValue::INT_PAD_10;
    if (m_prev)
        m_prev->setPos(pad, (h - m_prev->height()) / 2);
    const double nextW = m_next ? m_next->width() : 0;
    if (m_next)
        m_next->setPos(w - nextW - pad, (h - m_next->height()) / 2);
    if (m_text) {
        // Both sides are reserved by the width of the next arrow, and the text is then centred.
        // With a width of 200, a pad of 10 and an arrow of 20, the next arrow starts at 170 and
        // the text is 150 wide from 25.
        m_text->setSize(w - pad - 2 * nextW, h);
        m_text->setPos((w - m_text->width()) / 2, 0);
    }
}

void CustomNumericStpper::send() {
    if (m_index < 0 || m_index >= m_data.size())
        return;
    UIEvent e(EVENT_SELECTION_CHANGE, true, true,
              {{QStringLiteral("selectedItem"), m_data.at(m_index)}});
    EventDispatcher::instance().dispatchEvent(this, e);
}

// At the last value the index is put back and nothing is sent: with 5 values, index 4 goes to 5
// and returns to 4. An index of -1 steps to 0 and reports it, so it can serve as "nothing chosen
// yet".
void CustomNumericStpper::next() {
    if (m_count == 0)
        return;
    ++m_index;
    if (m_index >= m_count) {
        m_index = m_count - 1;
        return;
    }
    // The text is updated before the event goes out, so listeners find the index and the shown
    // text already in agreement.
    show(m_index);
    send();
}

// Stops at the first value in the same silent way; the list does not wrap round.
void CustomNumericStpper::previous() {
    if (m_count == 0)
        return;
    --m_index;
    if (m_index < 0) {
        m_index = 0;
        return;
    }
    // An index left beyond the end by an owner steps back into the list.
    m_index = std::min(m_index, m_count - 1);
    show(m_index);
    send();
}

void CustomNumericStpper::onPrevious(Event&) {
    previous();
}

void CustomNumericStpper::onNext(Event&) {
    next();
}

void CustomNumericStpper::onSwipe(Event& e) {
    // An offsetX that is missing or 0, as in a vertical swipe, matches neither case and leaves the
    // value alone.
    const int offset = e.data.value(QStringLiteral("offsetX")).toInt();
    if (offset == -1)
        next();
    else if (offset == 1)
        previous();
}

// The children go, but the data and the index stay. The pointers are cleared so that show,
// setColor and sizeChanged skip the removed items, while next and previous still move the index
// and dispatch.
void CustomNumericStpper::clear() {
    EventDispatcher::instance().removeAllListenersOf(this);
    QZDisplayUtils::removeAllItems(this);
    m_prev = nullptr;
    m_next = nullptr;
    m_text = nullptr;
}

} // namespace zorv
