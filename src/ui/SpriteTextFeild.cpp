/*
 * Shows either a value, a prompt or masked text in one inner text field, over a background it
 * paints itself. Style changes run through applyStyle, which caches the settings and hands them to
 * the field. Text, prompt and focus changes run through redisplay, which decides what is shown and
 * in which font, and then through layout, which measures the result, centres it and repaints.
 * m_text holds the value and m_promptShown tells whether the field's content is merely the prompt.
 * After clear() the field pointer is null, and later calls find nothing left to update.
 */
#include "ui/SpriteTextFeild.h"

#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/ManageModel.h"
#include "model/StyleUtils.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"

#include <QGraphicsScene>
#include <QRegularExpression>
#include <cmath>

namespace zorv {

namespace {
// Takes its argument by value, so the stripping never touches the caller's text. The expression is
// static and so compiled once.
QString withoutWhitespace(QString s) {
    static const QRegularExpression ws(QStringLiteral("\\s+"));
    return s.remove(ws);
}
} // namespace

// applyStyle looks up settings such as wordWrap and stroke by these exact strings, so a key
// renamed here has to be renamed there too.
const QStringList& SpriteTextFeild::styleKeys() {
    static const QStringList keys = {
        QStringLiteral("fontSize"),        QStringLiteral("fontWight"),
        QStringLiteral("color"),           QStringLiteral("textAlign"),
        QStringLiteral("wordWrap"),        QStringLiteral("multiLine"),
        QStringLiteral("borderVisible"),   QStringLiteral("focusOnEdit"),
        QStringLiteral("stroke"),          QStringLiteral("borderColor"),
        QStringLiteral("borderAlpha"),     QStringLiteral("backgroundColor"),
        QStringLiteral("backgroundAlpha"), QStringLiteral("cornerRadius"),
    };
    return keys;
}

SpriteTextFeild::SpriteTextFeild(QGraphicsItem* parent) : UIView(parent) {
    const FontState& font = ManageModel::instance().objTheme;
    m_txt = new UITextField(this); // a child: owned by the widget
    m_txt->setPos(AppScaleValue::INT_PAD_5, 0);
    m_txt->setInput(true);
    m_txt->setEmbedFonts(font.useNonEmdedFont);
    m_txt->setMaxChars(40);
    m_txt->setDoubleClickEnabled(true);
    m_txt->setSelectable(true);
    TextFormat initial;
    initial.font = font.universalFont;
    m_txt->setDefaultTextFormat(initial);

    // Each listener is registered with this widget as its receiver, which lets clear() drop all
    // four with a single removeAllListenersOf call.
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_txt, PlatformEvents::FOCUS_IN, this, &SpriteTextFeild::onFocusIn);
    d.addEventListener(m_txt, PlatformEvents::FOCUS_OUT, this, &SpriteTextFeild::onFocusOut);
    d.addEventListener(m_txt, PlatformEvents::CHANGE, this, &SpriteTextFeild::onTextInput);
    d.addEventListener(m_txt, PlatformEvents::MOUSE_UP, this, &SpriteTextFeild::onPointerUp);

    // Comes after the field is created, because applyStyle passes wrapping and format on to m_txt
    // and skips that step while there is none.
    setStyleName(StyleUtils::STYLE_PLAIN_14);
}

SpriteTextFeild::~SpriteTextFeild() = default;

void SpriteTextFeild::setStyleName(const QString& name) {
    if (m_released)
        return;
    m_styleName = name.isEmpty() ? StyleUtils::STYLE_PLAIN_14 : name;
    m_style = ComponentsUtils::copyStyleObject(m_styleName, styleKeys());
    applyStyle();
}

void SpriteTextFeild::setStyle(const QString& key, const QVariant& value) {
    if (m_released || !m_style)
        return;
    m_style->insert(key, value);
    applyStyle();
    // A new size or font changes the text's height: the text field follows,
    // or lines past its old height would be cut.
    if (m_txt) {
        redisplay();
        layout();
    }
}

// Rebuilds m_format from the style object, so changes an owner made through defaultTextFormat()
// are lost here. The font family that redisplay stores in m_format goes too, until redisplay runs
// again.
void SpriteTextFeild::applyStyle() {
    m_format = ComponentsUtils::getTextFromatFromStyleObject(m_style);
    auto v = [this](const char* key) {
        return m_style ? m_style->value(QLatin1String(key)) : QVariant();
    };
    m_wordWrap = ComponentsUtils::flag(v("wordWrap"));
    m_multiLine = ComponentsUtils::flag(v("multiLine"));
    m_borderVisible = ComponentsUtils::flag(v("borderVisible"));
    m_cornerRadius = ComponentsUtils::real(v("cornerRadius"));
    m_backgroundAlpha = ComponentsUtils::real(v("backgroundAlpha"));
    m_backgroundColor = ComponentsUtils::color(v("backgroundColor"));
    m_borderColor = ComponentsUtils::color(v("borderColor"));
    m_borderAlpha = ComponentsUtils::real(v("borderAlpha"));
    m_focusOnEdit = ComponentsUtils::flag(v("focusOnEdit"));
    // Fractions are cut, not rounded: 2.9 becomes 2, and 0.5 becomes 0, which drawBackground still
    // draws as a border of width 1.
    m_stroke = int(std::trunc(ComponentsUtils::real(v("stroke"))));
    drawBackground();
    if (m_txt) {
        m_txt->setWordWrap(m_wordWrap);
        m_txt->setMultiline(m_multiLine);
        m_txt->setDefaultTextFormat(m_format);
        m_txt->setTextFormat(m_format);
    }
}

// A live widget answers from the field itself. Once released it answers from m_text, so the last
// value can still be read.
QString SpriteTextFeild::text() const {
    if (!m_txt)
        return m_text;
    if (m_promptShown)
        return QString();
    return m_txt->text();
}

// The caller must have checked m_txt. Masking is switched off first, or the prompt of a password
// field would be unreadable.
void SpriteTextFeild::showPrompt() {
    m_txt->setDisplayAsPassword(false);
    m_txt->setText(m_prompt);
    m_txt->setOpacity(0.5);
    m_promptShown = true;
}

void SpriteTextFeild::showValue(const QString& value) {
    m_txt->setDisplayAsPassword(m_dispAsPassword);
    m_txt->setText(value);
    m_txt->setOpacity(1);
    m_promptShown = false;
}

void SpriteTextFeild::setText(const QString& value) {
    // Stored before the check on the field, so a released widget still returns the new value from
    // text().
    m_text = value;
    if (!m_txt)
        return;
    // Only an editable field falls back to the prompt; a read-only label given an empty text stays
    // blank.
    if (value.isEmpty() && m_editable)
        showPrompt();
    else
        showValue(value);
    // This order matters: redisplay may change the font, and layout has to measure the text in its
    // final format.
    redisplay();
    layout();
}

void SpriteTextFeild::setPrompt(const QString& value) {
    m_prompt = value;
    if (!m_txt)
        return;
    m_txt->setDisplayAsPassword(false);
    if (m_text.isEmpty() && m_editable) {
        m_txt->setText(m_prompt);
        m_promptShown = true;
    } else {
        m_txt->setText(m_text);
        m_promptShown = false;
    }
    // Provisional: the redisplay that follows puts the opacity back to 1 unless the prompt is what
    // stays on show.
    m_txt->setOpacity(0.5);
    redisplay();
    layout();
}

void SpriteTextFeild::setMaxChar(int maxChar) {
    if (m_txt)
        m_txt->setMaxChars(maxChar);
}

void SpriteTextFeild::setRestrict(const QString& pattern) {
    if (m_txt)
        m_txt->setRestrict(pattern);
}

void SpriteTextFeild::setEditable(bool editable) {
    m_editable = editable;
    if (m_txt)
        m_txt->setInput(editable);
    drawBackground();
}

// Settles what the field shows from three facts: whether it has real content, whether it is
// editable and whether it has the focus. The universal font state is read anew on each call and
// overrides the family in m_format.
void SpriteTextFeild::redisplay() {
    if (!m_txt)
        return;
    const FontState& state = ManageModel::instance().objTheme;
    m_txt->setEmbedFonts(state.useNonEmdedFont);
    TextFormat format = m_format;
    format.font = state.universalFont;
    // A shown prompt counts as empty although the field then contains characters.
    const bool empty = m_txt->text().isEmpty() || m_promptShown;
    if (empty && m_editable && !m_inFocus) {
        showPrompt();
    } else {
        if (m_promptShown && m_editable && m_inFocus) {
            // The field takes the focus: the prompt gives way to typing.
            m_txt->setText(QString());
            m_promptShown = false;
        }
        m_txt->setOpacity(1);
        const bool masked = m_dispAsPassword && !m_promptShown;
        m_txt->setDisplayAsPassword(masked);
        // Masked text leaves the embedded fonts and takes the application's universal family,
        // overriding the choice made above.
        if (masked) {
            m_txt->setEmbedFonts(false);
            format.font = Constants::STR_APPLICATION_UNIVERSAL_FONT_FAMILY;
        }
    }
    m_txt->setDefaultTextFormat(format);
    m_txt->setTextFormat(format);
    m_format = format;
    // Measured after the format is applied, since the font decides the height. Each line gets 2
    // extra: three lines measuring 48 give 54.
    m_txt->setHeight(m_txt->measuredTextHeight() + 2 * m_txt->numLines());
}

// Fits the inner field to the widget's present size. It also repaints the background, which
// sizeChanged and the focus handlers rely on.
void SpriteTextFeild::layout() {
    if (!m_txt)
        return;
    const double lines = m_txt->numLines();
    const double textH = m_txt->measuredTextHeight();
    const double innerH = textH + 2 * lines + AppScaleValue::INT_PAD_4;
    m_txt->setHeight(innerH);
    // Centres the field in the widget. The 2 per line is already part of innerH and is taken off
    // once more, which lifts the text by 1 per line, while INT_PAD_2 moves it down.
    double top = AppScaleValue::INT_PAD_2 + (height() - 2 * lines - innerH) / 2;
    // When the widget is no taller than its lines, centring would push the first one above the top
    // edge. With one line measuring 16, this applies up to a height of 18.
    if (height() <= textH + 2 * lines)
        top = 0;
    m_txt->setWidth(width() - 2 * AppScaleValue::INT_PAD_5);
    m_txt->setPos(AppScaleValue::INT_PAD_5, top);
    drawBackground();
}

void SpriteTextFeild::drawBackground() {
    Graphics& g = graphics();
    g.clear();
    // The border depends on the focus when focusOnEdit is set, so a change of m_inFocus shows only
    // after a repaint.
    if ((m_focusOnEdit && m_inFocus) || m_borderVisible)
        g.lineStyle(std::max(1, m_stroke), m_borderColor, m_borderAlpha);
    else
        g.lineStyle();
    // Never fully transparent, so the whole area takes touches.
    g.beginFill(m_backgroundColor, std::max(0.0001, m_backgroundAlpha));
    g.drawRoundRect(0, 0, width(), height(), m_cornerRadius, m_cornerRadius);
    g.endFill();
}

void SpriteTextFeild::sizeChanged() {
    // layout() returns before painting once the field is gone, so a released widget repaints its
    // background here.
    if (m_released) {
        drawBackground();
        return;
    }
    layout();
}

void SpriteTextFeild::onFocusIn(Event&) {
    if (!m_txt)
        return;
    // Set before redisplay, which reads it to choose between showing the prompt and clearing it
    // for typing.
    m_inFocus = true;
    redisplay();
    if (m_dispAsPassword && !m_promptShown)
        m_txt->setDisplayAsPassword(true);
    // In an editable field redisplay has already cleared the prompt; this catches one still
    // standing in a field that is not editable.
    if (m_promptShown) {
        m_txt->setText(QString());
        m_promptShown = false;
    }
    m_txt->setOpacity(1);
    layout();
}

void SpriteTextFeild::onFocusOut(Event&) {
    if (!m_txt)
        return;
    // Cleared first, so that redisplay brings the prompt back when the field was left empty.
    m_inFocus = false;
    redisplay();
    if (m_editable && !m_promptShown && withoutWhitespace(m_txt->text()).isEmpty()) {
        // Only blanks typed: the field reads empty and shows its prompt again.
        m_text.clear();
        showPrompt();
    }
    layout();
    // Only a focus still held by the inner field is dropped; one that has already moved to another
    // item is left alone.
    if (QGraphicsScene* s = scene(); s && s->focusItem() == m_txt)
        s->setFocusItem(nullptr);
}

// The field already contains what was typed, so the text is copied out and not set again. The
// prompt flag must fall, or text() would go on returning nothing.
void SpriteTextFeild::onTextInput(Event&) {
    if (!m_txt)
        return;
    m_promptShown = false;
    m_text = m_txt->text();
    layout();
}

void SpriteTextFeild::onPointerUp(Event&) {
    if (!m_txt)
        return;
    if (QGraphicsScene* s = scene(); s && s->focusItem() != m_txt)
        s->setFocusItem(m_txt, Qt::MouseFocusReason);
    // Set directly because no focus change is requested above when the field already holds the
    // scene's focus.
    m_inFocus = true;
    redisplay();
}

// An empty text leaves the size as it is. layout() takes INT_PAD_5 off each side again, so the
// width added here has to exceed that for the text to fit.
void SpriteTextFeild::updateTextWidth() {
    if (m_txt && !m_text.isEmpty()) {
        setWidth(m_txt->measuredTextWidth() + AppScaleValue::INT_PAD_20 + AppScaleValue::INT_PAD_4);
        setHeight(m_txt->measuredTextHeight() + AppScaleValue::INT_PAD_5);
    }
    drawBackground();
}

void SpriteTextFeild::clear() {
    if (m_released)
        return;
    // Raised first, so a second call, such as leaving the stage after an explicit clear(), does
    // nothing. Listeners go before the items, so no handler runs on a half-dismantled widget.
    m_released = true;
    EventDispatcher::instance().removeAllListenersOf(this);
    m_style.reset();
    m_txt = nullptr;
    QZDisplayUtils::removeAllItems(this);
}

void SpriteTextFeild::removedFromStage() {
    clear();
}

} // namespace zorv
