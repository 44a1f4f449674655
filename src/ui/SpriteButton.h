#pragma once

#include "ui/ComponentsUtils.h"
#include "ui/IconItem.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIView.h"

#include <QImage>
#include <QPointer>
#include <memory>

namespace zorv {

class Event;

// The app's light push button: a rounded face with an optional border, an
// optional caption (a read-only SpriteTextFeild) and an optional icon,
// styled from a named declaration copied into its style object. It changes
// its face while held; owners listen for the platform's click (or press) on
// it, it sends none of its own. Used once: leaving the stage releases it.
class SpriteButton : public UIView {
    Q_OBJECT
public:
    explicit SpriteButton(QGraphicsItem* parent = nullptr);
    ~SpriteButton() override;

    static const QStringList& styleKeys();

    void setStyleName(const QString& name);
    void setStyle(const QString& key, const QVariant& value);
    QVariant style(const QString& key) const { return m_style ? m_style->value(key) : QVariant(); }
    const StyleObject& styleObject() const { return m_style; }
    // setStyle("icon", ...) with an icon the button takes over.
    void setIcon(std::unique_ptr<IconItem> icon);

    QString label() const { return m_label; }
    void setLabel(const QString& label);

    bool isPressed() const { return m_pressed; }
    // The on look of a toggle or tab: the face in the style's selectionColor
    // (its downColor when it names none) at selectionAlpha, until unset.
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    SpriteTextFeild* captionField() const { return m_caption; }
    // The view that shows the icon: the icon itself on phones, a bitmap view on tablets.
    QGraphicsObject* iconHolder() const { return m_holder; }
    double iconHolderWidth() const;
    double iconHolderHeight() const;

    // Releases the button; it runs by itself when the button leaves the stage.
    void removeAll();
    bool isReleased() const { return m_released; }

protected:
    void sizeChanged() override;
    void leavingStage() override;
    void removedFromStage() override;

private:
    void applyStyle();
    void restyleCaption();
    void layout();
    void drawFace();
    void setCaptionColor(const QVariant& color);
    unsigned selectionColor() const;
    void takeHolderOut();
    IconItem* styleIcon() const;
    void onMouseDown(Event& e);
    void onMouseUp(Event& e);
    void onReleaseOutside(Event& e);

    QString m_styleName;
    StyleObject m_style;
    QString m_label;
    QPointer<SpriteTextFeild> m_caption;
    QPointer<QGraphicsObject> m_holder;
    QList<QPointer<IconItem>> m_adopted;
    QImage m_snapshot;
    bool m_pressed = false;
    bool m_selected = false;
    bool m_released = false;
};

} // namespace zorv
