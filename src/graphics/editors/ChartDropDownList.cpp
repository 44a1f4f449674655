/*
 * Shows a list of DOM elements as selectable rows inside a touch list and reports which row was
 * tapped. Setting the items discards the old list and builds a new one with nothing selected;
 * resizing only adjusts what is already built. A tap is reported but leaves the selection alone,
 * so the listener has to call setSelectedIndex if the row is to look chosen.
 */
#include "graphics/editors/ChartDropDownList.h"

#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"

namespace zorv {

ChartDropDownList::ChartDropDownList(QGraphicsItem* parent) : UIView(parent) {}

QList<ButtonListItemRender*> ChartDropDownList::rows() const {
    QList<ButtonListItemRender*> list;
    for (const auto& r : m_rows)
        list.append(r.data());
    return list;
}

void ChartDropDownList::setItems(const QList<QDomElement>& items) {
    m_items = items;
    m_selected = -1;
    build();
}

void ChartDropDownList::build() {
    if (m_list)
        QZDisplayUtils::removeAndDispose(m_list);
    m_rows.clear();
    m_list = new TouchList(width(), height(), this);
    m_content = new UIView();
    const double rowH = ButtonListItemRender::rowHeight();
    for (int i = 0; i < m_items.size(); ++i) {
        auto* row = new ButtonListItemRender(m_content);
        // The object name carries the row's index to onRowClick, which parses it back; renaming a
        // row would break the reported index.
        row->setObjectName(QString::number(i));
        row->setSize(width(), rowH);
        row->setPos(0, i * rowH);
        row->setData(m_items[i]);
        row->setSelected(i == m_selected);
        EventDispatcher::instance().addEventListener(row, PlatformEvents::CLICK, this,
                                                     &ChartDropDownList::onRowClick);
        m_rows.append(row);
    }
    m_content->setSize(width(), rowH * m_items.size());
    m_list->addListItem(m_content);
    // Outside a scene the list is built but not activated here.
    if (scene())
        m_list->activate(0);
}

// An index without a row, such as -1, deselects all rows but is still stored and returned by
// selectedIndex.
void ChartDropDownList::setSelectedIndex(int index) {
    m_selected = index;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i])
            m_rows[i]->setSelected(i == index);
}

// Resizing before the first setItems has nothing to adjust. Row heights and positions stay as
// build set them.
void ChartDropDownList::sizeChanged() {
    if (!m_list)
        return;
    m_list->resize(width(), height());
    for (const auto& r : m_rows)
        if (r)
            r->setWidth(width());
    if (m_content)
        m_content->setWidth(width());
}

void ChartDropDownList::onRowClick(Event& e) {
    auto* row = qobject_cast<ButtonListItemRender*>(e.currentTarget());
    if (!row)
        return;
    const int index = row->objectName().toInt();
    QVariantMap data{{QStringLiteral("selectedIndex"), index}};
    EventDispatcher::instance().dispatchEvent(this, UIEvent(EVENT_CHANGE, false, false, data));
}

} // namespace zorv
