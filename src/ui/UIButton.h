#pragma once

#include "ui/ButtonSkin.h"
#include "ui/IconItem.h"
#include "ui/UILabel.h"
#include "ui/UIView.h"

#include <QPointer>
#include <QVariantMap>
#include <memory>

namespace zorv {

class Event;

// The platform's push button, or toggle button: a label, an optional icon
// (style property "icon") and a background, all drawn by the skin that the
// button's style names (style property "skinClass"). States: "up", "over",
// "down", "disabled", and for a toggle the same with "AndSelected". A press
// and release over it toggles a toggle button (and sends "change") before the
// platform's click reaches the owner.
class UIButton : public UIView {
    Q_OBJECT
public:
    explicit UIButton(bool toggle = false, QGraphicsItem* parent = nullptr);
    ~UIButton() override;

    QString label() const;
    void setLabel(const QString& label);
    QString styleName() const { return m_styleName; }
    void setStyleName(const QString& name);
    void setStyle(const QString& key, const QVariant& value);
    void clearStyle(const QString& key);
    // The property set on the button, else its declaration's; invalid when neither.
    QVariant getStyle(const QString& key) const;
    bool hasStyle(const QString& key) const { return getStyle(key).isValid(); }
    // The icon, taken over by the button.
    void setIcon(std::unique_ptr<IconItem> icon);

    bool isToggle() const { return m_toggle; }
    void setToggle(bool toggle);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    QString currentState() const;
    // A pressed look set from outside (states shown without a pointer).
    void setForcedState(const QString& state);

    UILabel* labelDisplay() const { return m_label; }
    IconItem* iconDisplay() const { return m_icon; }
    ButtonSkin* skin() const { return m_skin.get(); }
    void setSkin(std::unique_ptr<ButtonSkin> skin);

    // The platform's layout, for skins: icon and label side by side (or one
    // above the other for "top" and "bottom" iconPlacement), `gap` apart,
    // centred in the button, or from INT_PAD_10 at the left when not centred;
    // each vertically centred.
    void layoutIconAndLabel(double gap, bool centred);
    // Redoes layout and background now.
    void refresh();
    // Drops the pointer-over look: for a button that something laid over it
    // (a native window) hid from the pointer, which then never leaves it.
    void clearHover();
    bool isHovered() const { return m_hover; }

protected:
    void sizeChanged() override { refresh(); }
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void updateSkin();
    void updateIcon();
    void onMouseDown(Event& e);
    void onMouseUp(Event& e);
    void onReleaseOutside(Event& e);

    QString m_styleName;
    QVariantMap m_styles;
    QPointer<UILabel> m_label;
    QPointer<IconItem> m_icon;
    std::unique_ptr<ButtonSkin> m_skin;
    QString m_skinClass;
    bool m_explicitSkin = false;
    bool m_toggle = false;
    bool m_selected = false;
    bool m_down = false;
    bool m_hover = false;
    QString m_forcedState;
};

} // namespace zorv
