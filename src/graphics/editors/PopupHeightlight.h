#pragma once

#include "ui/SpriteTextFeild.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QPointer>

namespace zorv {

class Event;
class IconItem;
class SpriteTextFeild;

// The caption popup of the highlighted item: a white box with a pointer on
// its left edge, the caption field and a clear icon. Binding it highlights
// the item; the clear icon empties the caption, drops the highlight and asks
// the owner to close it ("close").
class PopupHeightlight : public UIView {
    Q_OBJECT
public:
    explicit PopupHeightlight(QGraphicsItem* parent = nullptr);

    using QGraphicsItem::data;
    QDomElement data() const { return m_item; }
    void data(const QDomElement& item);

    SpriteTextFeild* captionField() const { return m_caption; }
    QGraphicsObject* clearIcon() const { return m_clear; }

    void closePopup();

protected:
    void sizeChanged() override { layout(); }

private:
    void layout();
    void onChange(Event& e);
    void onClear(Event& e);

    QDomElement m_item;
    QPointer<SpriteTextFeild> m_caption;
    QPointer<QGraphicsObject> m_clear;
};

} // namespace zorv
