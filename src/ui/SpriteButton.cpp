/*
 * Draws a button from a style map, with an optional caption and an optional icon, and changes its
 * look while it is pressed or selected. Style changes run through applyStyle(), which rebuilds the
 * icon holder and restyles the caption, then layout(), which places both and ends in drawFace().
 * Pointer events change only the caption colour and the face. The holder is what layout() moves:
 * the icon itself on phones, a view filled with its picture elsewhere. Leaving the stage releases
 * everything for good, and m_released then turns later calls into no-ops.
 */
#include "ui/SpriteButton.h"

#include "model/AppScaleValue.h"
#include "model/ComponentConstants.h"
#include "model/StyleUtils.h"
#include "model/ZorvModel.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"

#include <QGraphicsScene>

namespace zorv {

// The keys copied from a named style. They are matched as plain text, so a spelling here,
// "fontWight" included, has to stay the same as where the value is read.
const QStringList& SpriteButton::styleKeys() {
    static const QStringList keys = {
        QStringLiteral("fontSize"),        QStringLiteral("color"),
        QStringLiteral("fontWight"),       QStringLiteral("textAlign"),
        QStringLiteral("fontDownColor"),   QStringLiteral("backgroundColor"),
        QStringLiteral("backgroundAlpha"), QStringLiteral("downColor"),
        QStringLiteral("selectionAlpha"),  QStringLiteral("borderVisible"),
        QStringLiteral("stroke"),          QStringLiteral("borderColor"),
        QStringLiteral("borderAlpha"),     QStringLiteral("downBorderAlpha"),
        QStringLiteral("cornerRadius"),    QStringLiteral("icon"),
        QStringLiteral("iconPlacement"),   QStringLiteral("selectionColor"),
    };
    return keys;
}

SpriteButton::SpriteButton(QGraphicsItem* parent) : UIView(parent) {
    auto& d = EventDispatcher::instance();
    d.addEventListener(this, PlatformEvents::MOUSE_DOWN, this, &SpriteButton::onMouseDown);
    d.addEventListener(this, PlatformEvents::MOUSE_UP, this, &SpriteButton::onMouseUp);
    d.addEventListener(this, PlatformEvents::RELEASE_OUTSIDE, this,
                       &SpriteButton::onReleaseOutside);
    setStyleName(StyleUtils::STYLE_DEFAULT_SPRITE_BUTTON);
}

SpriteButton::~SpriteButton() = default;

// Takes a new set of values from the named style in place of the current one, so single values set
// through setStyle() have to be set again. An icon given earlier is destroyed by applyStyle()
// unless the new style holds the same one.
void SpriteButton::setStyleName(const QString& name) {
    if (m_released)
        return;
    m_styleName = name.isEmpty() ? StyleUtils::STYLE_PLAIN_14 : name;
    m_style = ComponentsUtils::copyStyleObject(m_styleName, styleKeys());
    applyStyle();
}

void SpriteButton::setStyle(const QString& key, const QVariant& value) {
    if (m_released || !m_style)
        return;
    if (key == QLatin1String("icon")) {
        // The button keeps the icon objects it is given as its children.
        if (auto* icon = qobject_cast<IconItem*>(value.value<QObject*>())) {
            // The icon is adopted once only, so setting the same one again does not list it twice.
            // It stays hidden until applyStyle() decides how to show it.
            if (!m_adopted.contains(icon)) {
                icon->setParentItem(this);
                icon->hide();
                m_adopted << icon;
            }
        }
    }
    m_style->insert(key, value);
    applyStyle();
}

// Takes ownership of the icon. A null icon is stored as a null object, which styleIcon() reads as
// no icon, so this also removes the current one.
void SpriteButton::setIcon(std::unique_ptr<IconItem> icon) {
    IconItem* raw = icon.release();
    if (raw)
        raw->setParentItem(this); // owned from here on
    setStyle(QStringLiteral("icon"), QVariant::fromValue<QObject*>(raw));
}

IconItem* SpriteButton::styleIcon() const {
    if (!m_style)
        return nullptr;
    return qobject_cast<IconItem*>(m_style->value(QStringLiteral("icon")).value<QObject*>());
}

// Detaches the current holder before a new one is made. An adopted icon is only hidden, since it
// may still be the style's icon; applyStyle() destroys it if it is not. A picture view is made
// anew each time and is destroyed here.
void SpriteButton::takeHolderOut() {
    if (!m_holder)
        return;
    if (auto* icon = qobject_cast<IconItem*>(m_holder.data()); icon && m_adopted.contains(icon))
        icon->hide();
    else
        QZDisplayUtils::removeAndDispose(m_holder);
    // Cleared by hand, because a hidden icon lives on and a disposed view is destroyed only later
    // by the event loop.
    m_holder = nullptr;
    m_snapshot = QImage();
}

// Rebuilds what depends on the style, in a fixed order: the old holder goes first, then icons no
// longer in use, then the new holder is made, and the layout comes last because it measures the
// holder and the caption.
void SpriteButton::applyStyle() {
    takeHolderOut();
    IconItem* icon = styleIcon();
    // Icons given earlier and replaced since are no longer needed.
    for (auto it = m_adopted.begin(); it != m_adopted.end();) {
        if (!*it) {
            it = m_adopted.erase(it);
        } else if (*it != icon) {
            QZDisplayUtils::removeAndDispose(*it);
            it = m_adopted.erase(it);
        } else {
            ++it;
        }
    }
    if (icon) {
        // An icon that came with the named style has not passed through setStyle(), so it is
        // adopted here.
        if (!m_adopted.contains(icon)) {
            icon->setParentItem(this);
            m_adopted << icon;
        }
        if (ZorvModel::instance().isPhone) {
            icon->setScale(AppScaleValue::INT_PAD_1);
            icon->show();
            // The live icon is the holder here, so takeHolderOut() and removeAll() check the
            // adopted list before they dispose of a holder.
            m_holder = icon;
        } else {
            // Tablets always show the icon as a bitmap.
            icon->hide();
            auto* holder = new UIView(this); // a child: owned by the button
            Graphics& g = holder->graphics();
            if (icon->isBitmap()) {
                const QImage image = icon->snapshot(1);
                g.beginBitmapFill(image, QTransform(), false, false);
                g.drawRect(0, 0, image.width(), image.height());
                g.endFill();
                holder->setSize(image.width(), image.height());
            } else {
                icon->setScale(AppScaleValue::INT_PAD_1);
                m_snapshot = icon->snapshot(AppScaleValue::INT_PAD_1);
                g.beginBitmapFill(m_snapshot, QTransform(), false, true);
                g.drawRect(0, 0, m_snapshot.width(), m_snapshot.height());
                g.endFill();
                holder->setSize(m_snapshot.width(), m_snapshot.height());
            }
            m_holder = holder;
        }
    }
    if (m_caption)
        restyleCaption();
    layout();
}

// Needs both a caption and a style; the callers make sure of the caption. The base style comes
// first, so that the button's own four values override it.
void SpriteButton::restyleCaption() {
    m_caption->setStyleName(StyleUtils::STYLE_CUSTOM_BUTTON_LABEL);
    for (const char* key : {"fontSize", "color", "fontWight", "textAlign"})
        m_caption->setStyle(QLatin1String(key), m_style->value(QLatin1String(key)));
}

// The caption is created with the first text that is not empty. Once made it is kept, even for an
// empty label, so layout() tests its text as well as the pointer.
void SpriteButton::setLabel(const QString& label) {
    if (m_released)
        return;
    m_label = label;
    if (!m_caption) {
        if (label.isEmpty())
            return;
        m_caption = new SpriteTextFeild(this); // a child: owned by the button
        m_caption->setPrompt(QString());
        m_caption->setText(label);
        m_caption->setEditable(false);
        if (UITextField* inner = m_caption->txtLabel())
            inner->setSelectable(false);
        restyleCaption();
        // The holder stays above the caption.
        if (m_holder)
            m_holder->setZValue(1);
    } else {
        m_caption->setText(label);
    }
    layout();
}

// The holder is either an icon or a view, and each is asked for its own width; without a holder
// the width is 0.
double SpriteButton::iconHolderWidth() const {
    if (auto* icon = qobject_cast<IconItem*>(m_holder.data()))
        return icon->width();
    if (auto* view = qobject_cast<UIView*>(m_holder.data()))
        return view->width();
    return 0;
}

double SpriteButton::iconHolderHeight() const {
    if (auto* icon = qobject_cast<IconItem*>(m_holder.data()))
        return icon->height();
    if (auto* view = qobject_cast<UIView*>(m_holder.data()))
        return view->height();
    return 0;
}

// Centres the caption first, then lets the icon placement move the holder and, where needed, one
// coordinate of the caption. The face is redrawn at the end, since its size may have changed too.
void SpriteButton::layout() {
    if (m_released)
        return;
    const double w = width();
    const double h = height();
    if (m_caption) {
        // The text width has to be current before the caption is centred by it.
        m_caption->updateTextWidth();
        m_caption->setPos((w - m_caption->width()) / 2, (h - m_caption->height()) / 2);
    }
    if (m_holder) {
        const double iw = iconHolderWidth();
        const double ih = iconHolderHeight();
        const QString placement = ComponentsUtils::text(style(QStringLiteral("iconPlacement")));
        const bool alone = !m_caption || m_caption->text().isEmpty();
        // This test comes before the general "top" case further down, which would put a lone icon
        // at the upper edge.
        if (alone && placement == ComponentConstants::ICON_ALIGNMENT_TOP) {
            // Above no caption, an icon sits in the middle.
            m_holder->setPos((w - iw) / 2, (h - ih) / 2);
        } else if (placement == ComponentConstants::ICON_ALIGNMENT_RIGHT) {
            if (m_caption)
                m_caption->setX(AppScaleValue::INT_PAD_10);
            m_holder->setPos(w - iw - AppScaleValue::INT_PAD_10, (h - ih) / 2);
        } else if (placement == ComponentConstants::ICON_ALIGNMENT_CENTER) {
            m_holder->setPos((w - iw) / 2, (h - ih) / 2);
        } else if (placement == ComponentConstants::ICON_ALIGNMENT_BOTTOM) {
            m_holder->setPos((w - iw) / 2, h - ih);
        } else if (placement == ComponentConstants::ICON_ALIGNMENT_TOP) {
            const double iy = AppScaleValue::INT_PAD_5;
            m_holder->setPos((w - iw) / 2, iy);
            if (m_caption) {
                const double fh = m_caption->height();
                // Centres the caption in the space below the icon. With pads of 5, 10 and 20, a
                // height of 100, an icon 40 high and a caption 20 high, y is 55 + 15 / 2 = 62.5,
                // the middle of the space from 45 to 100.
                m_caption->setY(iy + ih + AppScaleValue::INT_PAD_10 +
                                (h - iy - ih - fh - AppScaleValue::INT_PAD_20) / 2);
            }
        } else {
            // "left", and a style that names no placement: the icon before the
            // caption, the pair centred; an icon alone is centred.
            const double y = (h - ih) / 2;
            if (m_caption && !m_caption->text().isEmpty()) {
                // For a width of 120, an icon of 20 and a caption of 60, the icon starts at 20 and
                // the caption at 40, which leaves 20 on both sides.
                const double x = (w - iw - m_caption->width()) / 2;
                m_holder->setPos(x, y);
                m_caption->setX(x + iw);
            } else {
                m_holder->setPos((w - iw) / 2, y);
            }
        }
    }
    drawFace();
}

// Redraws the background and border from the style and the pressed and selected flags. It moves
// nothing, so state changes can call it without a layout.
void SpriteButton::drawFace() {
    if (!m_style)
        return;
    QVariantMap& s = *m_style;
    const auto key = [](const char* k) { return QLatin1String(k); };
    // A style without a held look holds the resting one; both stay written.
    if (ComponentsUtils::real(s.value(key("selectionAlpha"))) == 0) {
        s.insert(key("downColor"), s.value(key("backgroundColor")));
        s.insert(key("selectionAlpha"), s.value(key("backgroundAlpha")));
    }
    const double w = width();
    const double h = height();
    Graphics& g = graphics();
    g.clear();
    g.lineStyle();
    // An all but invisible fill over the full size, so that the whole rectangle is covered even
    // where the background has alpha 0 or the corners are rounded off.
    g.beginFill(0xFFFFFF, 0.001);
    g.drawRect(0, 0, w, h);
    g.endFill();
    if (ComponentsUtils::flag(s.value(key("borderVisible")))) {
        const double alpha =
            ComponentsUtils::real(s.value(m_pressed ? key("downBorderAlpha") : key("borderAlpha")));
        g.lineStyle(ComponentsUtils::real(s.value(key("stroke"))),
                    ComponentsUtils::color(s.value(key("borderColor"))), alpha);
    } else {
        g.lineStyle();
    }
    // Pressed comes before selected, so a selected button still shows the held colour while it is
    // down. Both use selectionAlpha, which is why the fallback above has to run first.
    if (m_pressed)
        g.beginFill(ComponentsUtils::color(s.value(key("downColor"))),
                    ComponentsUtils::real(s.value(key("selectionAlpha"))));
    else if (m_selected)
        g.beginFill(selectionColor(), ComponentsUtils::real(s.value(key("selectionAlpha"))));
    else
        g.beginFill(ComponentsUtils::color(s.value(key("backgroundColor"))),
                    ComponentsUtils::real(s.value(key("backgroundAlpha"))));
    // One number applies to all four corners, and missing entries take the first: "6" gives 6, 6,
    // 6, 6 and "6,4" gives 6, 4, 6, 6.
    const QStringList parts =
        ComponentsUtils::text(s.value(key("cornerRadius"))).split(QLatin1Char(','));
    double radii[4];
    const double first = ComponentsUtils::real(parts.value(0));
    for (int i = 0; i < 4; ++i)
        radii[i] = i < parts.size() ? ComponentsUtils::real(parts.at(i), first) : first;
    g.drawRoundRectComplex(0.5, 0.5, w, h, radii[0], radii[1], radii[2], radii[3]);
    g.endFill();
}

unsigned SpriteButton::selectionColor() const {
    // A style that names none reads 0: the held colour stands in.
    const unsigned c = ComponentsUtils::color(style(QStringLiteral("selectionColor")));
    // Because 0 means no colour here, a selectionColor of black also falls back to downColor.
    return c != 0 ? c : ComponentsUtils::color(style(QStringLiteral("downColor")));
}

void SpriteButton::setSelected(bool selected) {
    if (m_released || m_selected == selected)
        return;
    m_selected = selected;
    drawFace();
}

void SpriteButton::setCaptionColor(const QVariant& color) {
    if (!m_caption)
        return;
    m_caption->defaultTextFormat().color = ComponentsUtils::color(color);
    // The default format is changed first, then the text is set again so that the characters
    // already shown take the new colour.
    m_caption->setText(m_label);
}

void SpriteButton::onMouseDown(Event&) {
    if (m_released)
        return;
    m_pressed = true;
    setCaptionColor(style(QStringLiteral("fontDownColor")));
    drawFace();
}

void SpriteButton::onMouseUp(Event&) {
    if (m_released)
        return;
    m_pressed = false;
    setCaptionColor(style(QStringLiteral("color")));
    drawFace();
}

void SpriteButton::onReleaseOutside(Event& e) {
    // A press that ends elsewhere restores the resting look.
    if (m_pressed)
        onMouseUp(e);
}

void SpriteButton::sizeChanged() {
    layout();
}

// Drops the focus while the button still has a scene. This clears whichever item of the scene
// holds the focus, not just the caption.
void SpriteButton::leavingStage() {
    if (m_caption && scene())
        scene()->setFocusItem(nullptr);
}

// A button taken off the stage cannot be put back into use: its listeners, children and style are
// gone. Showing it again takes a new button.
void SpriteButton::removedFromStage() {
    removeAll();
}

// Ends the button's life as a control; a second call returns at once. The flag is set before the
// children are taken out, so setters called during the clean-up do nothing.
void SpriteButton::removeAll() {
    if (m_released)
        return;
    if (m_caption && scene())
        scene()->setFocusItem(nullptr);
    m_released = true;
    m_pressed = false;
    EventDispatcher::instance().removeAllListenersOf(this);
    // An icon serving as holder is left to the loop over the adopted icons below, so that it is
    // disposed of only once.
    if (m_holder && !m_adopted.contains(qobject_cast<IconItem*>(m_holder.data())))
        QZDisplayUtils::removeAndDispose(m_holder);
    m_holder = nullptr;
    m_snapshot = QImage();
    if (m_caption)
        QZDisplayUtils::removeAndDispose(m_caption);
    m_caption = nullptr;
    for (const auto& icon : std::as_const(m_adopted))
        QZDisplayUtils::removeAndDispose(icon);
    m_adopted.clear();
    m_style.reset();
}

} // namespace zorv
