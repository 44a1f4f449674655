#pragma once

#include "platform/EventName.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIView.h"
#include "ui/VectorIcon.h"

#include <QDomElement>
#include <QPointer>
#include <QVariantList>

namespace zorv {

class Event;

// A value stepper: previous and next arrows, or a horizontal swipe, step
// through a list of texts or XML elements; the current value's text shows
// between the arrows. A step that moved sends "cnSelectionChange" (bubbling,
// cancelable) with selectedItem, the value now current.
class CustomNumericStpper : public UIView, private EventNameTable {
    Q_OBJECT
public:
    inline static const EventName EVENT_SELECTION_CHANGE = name(u"cnSelectionChange");

    explicit CustomNumericStpper(QGraphicsItem* parent = nullptr);

    // The values: texts (QString) or XML elements (QDomElement).
    QVariantList data() const { return m_data; }
    void setData(const QVariantList& data);
    void setData(const QStringList& texts);
    void setData(const QList<QDomElement>& elements);
    int selectedIndex() const { return m_index; }
    void setSelectedIndex(int index);
    QVariant selectedItem() const;
    // Which field of a value is shown: empty shows the value itself, "@name"
    // an element's attribute, any other name the text of a child element.
    QString labelFeild() const { return m_labelFeild; }
    void setLabelFeild(const QString& field) { m_labelFeild = field; }
    // Colour of the value text and of both arrows.
    void setColor(uint color);

    // Shown text of a value.
    QString labelOf(const QVariant& value) const;
    QString shownText() const;

    VectorIcon* previousArrow() const { return m_prev; }
    VectorIcon* nextArrow() const { return m_next; }
    SpriteTextFeild* valueText() const { return m_text; }

    void next();
    void previous();
    void clear();

protected:
    void sizeChanged() override;

private:
    void show(int index);
    void send();
    void onPrevious(Event& e);
    void onNext(Event& e);
    void onSwipe(Event& e);

    QVariantList m_data;
    int m_count = 0;
    int m_index = 0;
    QString m_labelFeild;
    QPointer<VectorIcon> m_prev;
    QPointer<VectorIcon> m_next;
    QPointer<SpriteTextFeild> m_text;
};

} // namespace zorv
