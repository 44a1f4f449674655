#pragma once

#include "ui/UILabel.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QPointer>

namespace zorv {

// The one-line row of a list of XML elements: the element's name attribute,
// or else the text of its title child ("Title is empty" when that is empty),
// on a white row with a light separator. The list sets data, and the selected,
// pressed and hovered states; the row sends no events of its own.
class ButtonListItemRender : public UIView {
    Q_OBJECT
public:
    inline static const QString STR_EMPTY_TITLE = QStringLiteral("Title is empty");
    static constexpr uint TEXT_COLOR = 0x312B2C;
    static constexpr uint SEPARATOR_COLOR = 0xF2F2F2;

    explicit ButtonListItemRender(QGraphicsItem* parent = nullptr);

    // The row height the list gives every row.
    static double rowHeight();

    QDomElement data() const { return m_data; }
    void setData(const QDomElement& data);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    // Pressed and hovered rows look the same as resting ones.
    bool pressed() const { return m_pressed; }
    void setPressed(bool pressed) { m_pressed = pressed; }
    bool hovered() const { return m_hovered; }
    void setHovered(bool hovered) { m_hovered = hovered; }

    UILabel* labelDisplay() const { return m_label; }

protected:
    void sizeChanged() override;

private:
    void draw();

    QDomElement m_data;
    bool m_selected = false;
    bool m_pressed = false;
    bool m_hovered = false;
    QPointer<UILabel> m_label;
};

} // namespace zorv
