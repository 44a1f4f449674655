#pragma once

#include "platform/EventName.h"
#include "ui/ButtonListItemRender.h"
#include "ui/TouchList.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QList>
#include <QPointer>

namespace zorv {

class Event;

// A scrolling list of catalogue elements, one ButtonListItemRender row each;
// a tap on a row sends "change" (not bubbling) with the row's index under
// "selectedIndex". Serves as the picker's entry list and its drop-downs.
class ChartDropDownList : public UIView, private EventNameTable {
    Q_OBJECT
public:
    inline static const EventName EVENT_CHANGE = name(u"change");

    explicit ChartDropDownList(QGraphicsItem* parent = nullptr);

    void setItems(const QList<QDomElement>& items);
    QList<QDomElement> items() const { return m_items; }
    // -1 selects no row.
    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    QList<ButtonListItemRender*> rows() const;
    TouchList* list() const { return m_list; }

protected:
    void sizeChanged() override;

private:
    void build();
    void onRowClick(Event& e);

    QList<QDomElement> m_items;
    QList<QPointer<ButtonListItemRender>> m_rows;
    QPointer<TouchList> m_list;
    QPointer<UIView> m_content;
    int m_selected = -1;
};

} // namespace zorv
