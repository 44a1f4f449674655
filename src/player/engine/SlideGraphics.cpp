/*
 * Keeps a short queue of slide views, keyed by slide index and slot. want queues an entry without
 * a view, buildOne fills the oldest one still open, and take removes the entry and passes its view
 * to the caller, who then owns it. Views not taken are destroyed here.
 */
#include "player/engine/SlideGraphics.h"

#include "graphics/charts/Chart.h"

#include <QGraphicsObject>

namespace zorv {

SlideGraphics::SlideGraphics(Builder builder) : m_builder(std::move(builder)) {}

SlideGraphics::~SlideGraphics() {
    clear();
}

// An image rules the slide out even when it also has a chart or table.
bool SlideGraphics::wants(const QDomElement& slide) {
    return slide.firstChildElement(QStringLiteral("image")).isNull() &&
           (!slide.firstChildElement(QStringLiteral("charts")).isNull() ||
            !slide.firstChildElement(QStringLiteral("table")).isNull());
}

void SlideGraphics::want(int index, int sequence, const QDomElement& slide) {
    if (!wants(slide))
        return;
    for (const Entry& e : std::as_const(m_entries))
        if (e.index == index && e.sequence == sequence)
            return;
    // Entries not built yet count towards the limit too, so a ninth request drops the oldest,
    // built or not.
    while (m_entries.size() >= MAX_KEPT)
        dispose(m_entries.takeFirst().view);
    m_entries.append(Entry{index, sequence, slide, nullptr});
}

bool SlideGraphics::buildOne() {
    for (Entry& e : m_entries) {
        if (e.view || e.slide.isNull())
            continue;
        // The reference e stays in use across this call, so the builder must not add or remove
        // entries.
        e.view = m_builder(e.slide, e.sequence);
        ++m_built;
        // The entry itself stays, so want still sees it as a duplicate, while buildOne and
        // pendingCount pass over it.
        if (!e.view) // nothing to show: not wanted again
            e.slide = QDomElement();
        return true;
    }
    return false;
}

QGraphicsObject* SlideGraphics::take(int index, int sequence) {
    for (qsizetype n = 0; n < m_entries.size(); ++n) {
        const Entry& e = m_entries.at(n);
        if (e.index != index || e.sequence != sequence)
            continue;
        // Not built yet: the caller builds it now, and it is wanted no more.
        QGraphicsObject* view = e.view.data();
        m_entries.removeAt(n);
        return view;
    }
    return nullptr;
}

QGraphicsObject* SlideGraphics::kept(int index, int sequence) const {
    for (const Entry& e : m_entries)
        if (e.index == index && e.sequence == sequence)
            return e.view.data();
    return nullptr;
}

int SlideGraphics::pendingCount() const {
    int n = 0;
    for (const Entry& e : m_entries)
        if (!e.view && !e.slide.isNull())
            ++n;
    return n;
}

void SlideGraphics::clear() {
    // Empties the member first, so the list holds no entry whose view is being destroyed.
    const QList<Entry> entries = std::exchange(m_entries, {});
    for (const Entry& e : entries)
        dispose(e.view);
}

void SlideGraphics::dispose(QGraphicsObject* view) {
    if (!view)
        return;
    if (auto* chart = qobject_cast<Chart*>(view))
        chart->clear();
    delete view;
}

} // namespace zorv
