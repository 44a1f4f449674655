/*
 * Builds a row of icon buttons from a list of choices and turns a tap on one into a single event
 * that carries the choice's name. The constructor fills two parallel lists, m_buttons and m_names,
 * and the click handler and the lookup by name both rely on equal indexes in them. A tap goes
 * through onClick() to choose(), which dispatches on the row itself, so listeners need not know
 * the buttons. layout() places the buttons again whenever the row's size changes.
 */
#include "export/ExportButtonRow.h"

#include "model/AppScaleValue.h"
#include "platform/EventDispatcher.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/SpriteButton.h"

#include <algorithm>

namespace zorv {

ExportButtonRow::ExportButtonRow(const QList<Choice>& choices, double gap,
                                 const EventName& eventName, const QString& dataKey,
                                 QGraphicsItem* parent)
    : UIView(parent), m_gap(gap), m_eventName(eventName), m_dataKey(dataKey) {
    for (const Choice& c : choices) {
        auto* b = new SpriteButton(this);
        b->setLabel(c.label);
        b->setStyle(QStringLiteral("iconPlacement"), QStringLiteral("top"));
        b->setStyle(QStringLiteral("fontSize"), AppScaleValue::INT_APP_FONT_SIZE_14);
        b->setStyle(QStringLiteral("color"), 0x848484);
        b->setIcon(IconParser::instance().getIcon(c.icon));
        b->setSize(3 * AppScaleValue::INT_PAD_30, 2 * AppScaleValue::INT_PAD_40);
        // Visibility is set before layout() runs below, because layout() reads it to decide who
        // gets room.
        b->setVisible(c.shown);
        b->setObjectName(c.name);
        EventDispatcher::instance().addEventListener(b, PlatformEvents::CLICK, this,
                                                     &ExportButtonRow::onClick);
        m_buttons.append(b);
        m_names.append(c.name);
    }
    layout();
}

ExportButtonRow::~ExportButtonRow() = default;

void ExportButtonRow::clear() {
    for (const auto& b : m_buttons)
        if (b) {
            // Listeners go first, while the button still exists to be looked up by the dispatcher.
            EventDispatcher::instance().removeAllListenersOf(b);
            delete b.data();
        }
    m_buttons.clear();
    m_names.clear();
}

QList<SpriteButton*> ExportButtonRow::buttons() const {
    QList<SpriteButton*> out;
    for (const auto& b : m_buttons)
        if (b)
            out.append(b.data());
    return out;
}

SpriteButton* ExportButtonRow::button(const QString& name) const {
    const int i = m_names.indexOf(name);
    // Null for an unknown name, and also for a button deleted elsewhere, since QPointer resets
    // itself.
    return i >= 0 ? m_buttons[i].data() : nullptr;
}

void ExportButtonRow::choose(const QString& name) {
    Event e(m_eventName, false, false, {{m_dataKey, name}});
    EventDispatcher::instance().dispatchEvent(this, e);
}

void ExportButtonRow::onClick(Event& e) {
    // The sender's index gives its name; a hidden button is ignored.
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i] && m_buttons[i].data() == e.currentTarget() && m_buttons[i]->isVisible()) {
            choose(m_names[i]);
            return;
        }
}

void ExportButtonRow::sizeChanged() {
    layout();
}

void ExportButtonRow::layout() {
    if (m_buttons.isEmpty())
        return;
    const double bw = 3 * AppScaleValue::INT_PAD_30;
    const double bh = 2 * AppScaleValue::INT_PAD_40;
    // Only the choices offered take room: the row of them stands centred.
    QList<SpriteButton*> shown;
    for (const auto& b : m_buttons)
        if (b && b->isVisibleTo(this))
            shown.append(b.data());
    // Three shown buttons take 3 * bw + 2 * m_gap; max() keeps the gap count at 0 when none is
    // shown.
    const double total = shown.size() * bw + std::max<qsizetype>(0, shown.size() - 1) * m_gap;
    double x = (width() - total) / 2;
    const double y = (height() - AppScaleValue::INT_PAD_20 - 2 * bh) / 2;
    for (SpriteButton* b : shown) {
        b->setPos(x, y);
        x += bw + m_gap;
    }
}

} // namespace zorv
