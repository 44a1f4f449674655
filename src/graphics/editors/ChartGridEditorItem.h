#pragma once

#include "platform/EventName.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QPointer>

namespace zorv {

class Event;
class SpriteButton;
class SpriteTextFeild;
class VectorIcon;
class IconItem;

// One row of the value grid: a star (the highlighted item), the item's label
// and its value. Typing writes straight into the item; focus on the first
// empty row asks the page for a new item; a focused bound row offers delete.
class ChartGridEditorItem : public UIView, private EventNameTable {
    Q_OBJECT
public:
    inline static const EventName EVENT_CREATE = name(u"createChartData");
    inline static const EventName EVENT_DELETE = name(u"deleteChartData");
    inline static const EventName EVENT_HIGHLIGHT = name(u"highlightChartData");

    explicit ChartGridEditorItem(QGraphicsItem* parent = nullptr);

    using QGraphicsItem::data;
    QDomElement data() const { return m_item; }
    void data(const QDomElement& item);
    bool highlight() const { return m_highlight; }
    void setHighlight(bool on);
    // The row index, also the object name.
    int index() const { return objectName().toInt(); }
    void setIndex(int index) { setObjectName(QString::number(index)); }
    // Only the first empty row takes input, so row i always shows item i.
    void setAcceptsNew(bool accepts);

    SpriteTextFeild* labelField() const { return m_label; }
    SpriteTextFeild* valueField() const { return m_value; }
    QGraphicsObject* star() const { return m_star; }
    int starFrame() const;
    SpriteButton* deleteButton() const { return m_delete; }

    void clear();

protected:
    void sizeChanged() override { layout(); }

private:
    void layout();
    void onFocusIn(Event& e);
    void onFocusOut(Event& e);
    void onChange(Event& e);
    void onStarTap(Event& e);
    void onDeletePress(Event& e);
    void showDelete();
    void hideDelete();
    void applyBinding();

    QDomElement m_item;
    bool m_highlight = false;
    bool m_acceptsNew = false;
    QPointer<SpriteTextFeild> m_label;
    QPointer<SpriteTextFeild> m_value;
    QPointer<QGraphicsObject> m_star;
    QPointer<SpriteButton> m_delete;
};

} // namespace zorv
