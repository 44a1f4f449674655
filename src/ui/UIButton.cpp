/*
 * Keeps a button's label, icon, skin and pointer state in step with its style properties. The
 * public setters store their value and end in refresh, which hands the font properties to the
 * label, works out the state name and lets the skin lay out and draw. Skin and icon are themselves
 * derived from styles, so updateSkin and updateIcon have to run before that refresh. Pointer
 * events arrive through listeners the button adds on itself and change only the pressed, hover and
 * selected flags.
 */
#include "ui/UIButton.h"

#include "model/AppScaleValue.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/StyleRegistry.h"
#include "ui/ComponentsUtils.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/UiLog.h"

namespace zorv {

namespace {
// The label takes the font properties of the button's style.
const char* const kLabelKeys[] = {"fontFamily", "fontSize",       "fontWeight",
                                  "fontStyle",  "textDecoration", "color"};
} // namespace

UIButton::UIButton(bool toggle, QGraphicsItem* parent) : UIView(parent), m_toggle(toggle) {
    ComponentsUtils::ensureStyleSheet();
    m_label = new UILabel(this); // a child: owned by the button
    m_label->setStyle(QStringLiteral("maxDisplayedLines"), 1);
    m_label->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    setAcceptHoverEvents(true);
    auto& d = EventDispatcher::instance();
    d.addEventListener(this, PlatformEvents::MOUSE_DOWN, this, &UIButton::onMouseDown);
    d.addEventListener(this, PlatformEvents::MOUSE_UP, this, &UIButton::onMouseUp);
    d.addEventListener(this, PlatformEvents::RELEASE_OUTSIDE, this, &UIButton::onReleaseOutside);
    // The skin has to exist first: refresh returns at once without one.
    updateSkin();
    refresh();
}

UIButton::~UIButton() = default;

QString UIButton::label() const {
    return m_label ? m_label->text() : QString();
}

void UIButton::setLabel(const QString& label) {
    if (m_label)
        m_label->setText(label);
    refresh();
}

void UIButton::setStyleName(const QString& name) {
    m_styleName = name;
    updateSkin();
    updateIcon();
    refresh();
}

QVariant UIButton::getStyle(const QString& key) const {
    return ComponentsUtils::ownOrDeclared(m_styles, m_styleName, key);
}

void UIButton::setStyle(const QString& key, const QVariant& value) {
    // Stored before the updates below, because updateSkin and updateIcon read the value back
    // through getStyle.
    m_styles.insert(key, value);
    if (key == QLatin1String("skinClass"))
        updateSkin();
    if (key == QLatin1String("icon"))
        updateIcon();
    refresh();
}

void UIButton::clearStyle(const QString& key) {
    m_styles.remove(key);
    if (key == QLatin1String("icon"))
        updateIcon();
    refresh();
}

// Ownership passes to the parent item; the style map keeps a bare pointer only. The setStyle call
// then reaches updateIcon, which disposes of the icon shown before.
void UIButton::setIcon(std::unique_ptr<IconItem> icon) {
    IconItem* raw = icon.release();
    if (raw)
        raw->setParentItem(this); // owned from here on
    setStyle(QStringLiteral("icon"), QVariant::fromValue<QObject*>(raw));
}

// A value that is missing or not an IconItem casts to null, which takes the current icon away. The
// early return for the same icon matters: without it the icon about to be shown would be disposed
// of first.
void UIButton::updateIcon() {
    auto* icon = qobject_cast<IconItem*>(getStyle(QStringLiteral("icon")).value<QObject*>());
    if (icon == m_icon)
        return;
    if (m_icon)
        QZDisplayUtils::removeAndDispose(m_icon);
    m_icon = icon;
    if (icon) {
        icon->setParentItem(this);
        icon->show();
    }
}

void UIButton::updateSkin() {
    // A skin given through setSkin outranks the skinClass style until setSkin is called with null.
    if (m_explicitSkin)
        return;
    QString cls = ComponentsUtils::text(getStyle(QStringLiteral("skinClass")));
    if (cls.isEmpty())
        cls = QStringLiteral("ZorvMainButtonSkin");
    if (m_skin && cls == m_skinClass)
        return;
    auto skin = ButtonSkin::create(cls);
    if (!skin) {
        qCWarning(lcUi, "unknown skin class \"%s\"", qPrintable(cls));
        skin = ButtonSkin::create(QStringLiteral("ZorvMainButtonSkin"));
    }
    // Keeps the requested name even when the fallback skin was made, so a repeated call with the
    // same unknown name neither warns again nor rebuilds the skin.
    m_skinClass = cls;
    m_skin = std::move(skin);
}

// Null hands the choice back to the style: the explicit flag drops and m_skin is empty, so
// updateSkin passes both of its early returns and makes a new skin. The flag is read before the
// move, which empties the argument.
void UIButton::setSkin(std::unique_ptr<ButtonSkin> skin) {
    m_explicitSkin = bool(skin);
    m_skin = std::move(skin);
    m_skinClass = m_skin ? m_skin->skinClass() : QString();
    if (!m_skin)
        updateSkin();
    refresh();
}

void UIButton::setToggle(bool toggle) {
    m_toggle = toggle;
    refresh();
}

// Sends no "change" event; in this class that comes only from a release in onMouseUp.
void UIButton::setSelected(bool selected) {
    m_selected = selected;
    refresh();
}

void UIButton::setForcedState(const QString& state) {
    m_forcedState = state;
    refresh();
}

// A forced state is returned as it is, without the "AndSelected" ending. Otherwise disabled wins
// over down, and down over hover: a selected toggle that is pressed under the pointer gives
// "downAndSelected".
QString UIButton::currentState() const {
    if (!m_forcedState.isEmpty())
        return m_forcedState;
    QString s;
    if (!isEnabled())
        s = QStringLiteral("disabled");
    else if (m_down)
        s = QStringLiteral("down");
    else if (m_hover)
        s = QStringLiteral("over");
    else
        s = QStringLiteral("up");
    if (m_toggle && m_selected)
        s += QStringLiteral("AndSelected");
    return s;
}

void UIButton::layoutIconAndLabel(double gap, bool centred) {
    const double w = width();
    const double h = height();
    const bool hasLabel = m_label && !m_label->text().isEmpty();
    const double iw = m_icon ? m_icon->width() : 0;
    const double ih = m_icon ? m_icon->height() : 0;
    double lw = hasLabel ? m_label->measuredWidth() : 0;
    const double lh = hasLabel ? m_label->measuredHeight() : 0;
    // The gap counts only when icon and label are both there, so a single one is centred exactly.
    const double between = (m_icon && hasLabel) ? gap : 0;
    const double pad = AppScaleValue::INT_PAD_10;
    const QString placement = ComponentsUtils::text(getStyle(QStringLiteral("iconPlacement")));
    const bool vertical = placement == QLatin1String("top") || placement == QLatin1String("bottom");
    if (m_label)
        m_label->setVisible(hasLabel);
    if (vertical) {
        const double total = ih + between + lh;
        // With a height of 60, an icon 20 high, a gap of 4 and a label 16 high, the total is 40:
        // the stack starts at 10 and for "top" the label lies at 34.
        double y = (h - total) / 2;
        auto placeX = [&](double itemW) { return centred ? (w - itemW) / 2 : pad; };
        lw = std::min(lw, std::max(0.0, w - (centred ? 0 : pad)));
        if (placement == QLatin1String("top")) {
            if (m_icon)
                m_icon->setPos(placeX(iw), y);
            y += ih + between;
            if (hasLabel) {
                m_label->setSize(lw, lh);
                m_label->setPos(placeX(lw), y);
            }
        } else {
            if (hasLabel) {
                m_label->setSize(lw, lh);
                m_label->setPos(placeX(lw), y);
            }
            // Without a label both terms are 0, so the icon stays at the start of the stack.
            y += lh + between;
            if (m_icon)
                m_icon->setPos(placeX(iw), y);
        }
        return;
    }
    // The label alone gives way when space is short. Centred in a width of 100 with a 20 wide icon
    // and a gap of 5, a 60 wide label puts the icon at 7.5 and the label at 32.5; a 90 wide label
    // is cut to 75 and the row starts at 0.
    const double available = std::max(0.0, w - (centred ? 0 : pad) - iw - between);
    lw = std::min(lw, available);
    const double total = iw + between + lw;
    double x = centred ? (w - total) / 2 : pad;
    // An empty or unknown placement counts as left.
    const bool iconRight = placement == QLatin1String("right");
    if (!iconRight && m_icon) {
        m_icon->setPos(x, (h - ih) / 2);
        x += iw + between;
    }
    if (hasLabel) {
        m_label->setSize(lw, lh);
        m_label->setPos(x, (h - lh) / 2);
        x += lw + between;
    }
    if (iconRight && m_icon)
        m_icon->setPos(x, (h - ih) / 2);
}

void UIButton::refresh() {
    if (!m_skin)
        return;
    if (m_label) {
        // Properties the button does not have are cleared, not skipped, so that a value from an
        // earlier style does not linger on the label.
        for (const char* key : kLabelKeys) {
            const QVariant v = getStyle(QLatin1String(key));
            if (v.isValid())
                m_label->setStyle(QLatin1String(key), v);
            else
                m_label->clearStyle(QLatin1String(key));
        }
    }
    // The prefix test below also catches "disabledAndSelected"; every other state sets the opacity
    // back to 1.
    const QString state = currentState();
    // The platform dims a disabled button as a whole.
    if (m_skin->dimsWhenDisabled())
        setOpacity(state.startsWith(QLatin1String("disabled")) ? 0.5 : 1.0);
    m_skin->layoutContents(*this, width(), height());
    m_skin->drawBackground(*this, state, width(), height());
}

QVariant UIButton::itemChange(GraphicsItemChange change, const QVariant& value) {
    const QVariant result = UIView::itemChange(change, value);
    // Qt sends this after the switch, so refresh already sees the new isEnabled. Forgetting the
    // press keeps a release that follows from toggling the button.
    if (change == ItemEnabledHasChanged) {
        m_down = false;
        refresh();
    }
    return result;
}

void UIButton::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
    m_hover = true;
    refresh();
    UIView::hoverEnterEvent(event);
}

void UIButton::clearHover() {
    if (!m_hover)
        return;
    m_hover = false;
    refresh();
}

void UIButton::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    m_hover = false;
    refresh();
    UIView::hoverLeaveEvent(event);
}

void UIButton::onMouseDown(Event&) {
    if (!isEnabled())
        return;
    m_down = true;
    refresh();
}

// Counts only when the press began on this button and was not cancelled since.
void UIButton::onMouseUp(Event&) {
    if (!m_down)
        return;
    m_down = false;
    if (m_toggle) {
        // Flipped and redrawn before the event goes out, so listeners read the new selected().
        m_selected = !m_selected;
        refresh();
        Event change(PlatformEvents::CHANGE);
        EventDispatcher::instance().dispatchEvent(this, change);
        return;
    }
    refresh();
}

// Ends the press without toggling.
void UIButton::onReleaseOutside(Event&) {
    m_down = false;
    refresh();
}

} // namespace zorv
