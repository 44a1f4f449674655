/*
 * Draws a text in the item's box, with font, colour and alignment looked up from the styles at
 * each paint. The setters only store a value and ask for a repaint. Measuring and painting share
 * font(), so sizes a caller takes from the measuring methods match the font that is drawn.
 */
#include "ui/UILabel.h"

#include "model/ManageModel.h"
#include "platform/StyleRegistry.h"
#include "ui/AppFonts.h"
#include "ui/ComponentsUtils.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace zorv {

UILabel::UILabel(QGraphicsItem* parent)
    : UIView(parent), m_stateFamily(ManageModel::instance().objTheme.universalFont) {
    AppFonts::ensureRegistered();
    ComponentsUtils::ensureStyleSheet();
}

void UILabel::setText(const QString& text) {
    m_text = text;
    m_stateFamily = ManageModel::instance().objTheme.universalFont;
    update();
}

void UILabel::setStyleName(const QString& name) {
    m_styleName = name;
    update();
}

void UILabel::setStyle(const QString& key, const QVariant& value) {
    m_styles.insert(key, value);
    update();
}

void UILabel::clearStyle(const QString& key) {
    m_styles.remove(key);
    update();
}

QVariant UILabel::getStyle(const QString& key) const {
    return ComponentsUtils::ownOrDeclared(m_styles, m_styleName, key);
}

// A missing size and one of 0 or less both end up as 12. Only the exact words "bold", "italic" and
// "underline" have an effect; other values give the plain form.
QFont UILabel::font() const {
    QString family = ComponentsUtils::text(getStyle(QStringLiteral("fontFamily")));
    if (family.isEmpty())
        family = m_stateFamily;
    const double size = ComponentsUtils::real(getStyle(QStringLiteral("fontSize")), 12);
    const QString weight = ComponentsUtils::text(getStyle(QStringLiteral("fontWeight")));
    const QString style = ComponentsUtils::text(getStyle(QStringLiteral("fontStyle")));
    QFont f = AppFonts::font(family, size > 0 ? size : 12, weight == QLatin1String("bold"),
                             style == QLatin1String("italic"));
    f.setUnderline(ComponentsUtils::text(getStyle(QStringLiteral("textDecoration"))) ==
                   QLatin1String("underline"));
    return f;
}

uint UILabel::color() const {
    return ComponentsUtils::color(getStyle(QStringLiteral("color")));
}

// Starts from left and adds the vertical flag afterwards. Unknown words fall back to left and top,
// and "end" is taken as right.
Qt::Alignment UILabel::alignment() const {
    Qt::Alignment a = Qt::AlignLeft;
    const QString h = ComponentsUtils::text(getStyle(QStringLiteral("textAlign")));
    if (h == QLatin1String("center"))
        a = Qt::AlignHCenter;
    else if (h == QLatin1String("right") || h == QLatin1String("end"))
        a = Qt::AlignRight;
    else if (h == QLatin1String("justify"))
        a = Qt::AlignJustify;
    const QString v = ComponentsUtils::text(getStyle(QStringLiteral("verticalAlign")));
    if (v == QLatin1String("middle"))
        a |= Qt::AlignVCenter;
    else if (v == QLatin1String("bottom"))
        a |= Qt::AlignBottom;
    else
        a |= Qt::AlignTop;
    return a;
}

double UILabel::measuredWidth() const {
    return QFontMetricsF(font()).horizontalAdvance(m_text);
}

// Counts line breaks in the text, not wrapped lines: "a\nb" has one break and gives two line
// spacings. An empty text still takes one line.
double UILabel::measuredHeight() const {
    const int lines = std::max<int>(1, int(m_text.count(QLatin1Char('\n'))) + 1);
    return QFontMetricsF(font()).lineSpacing() * lines;
}

// Adds the whole box, so the pointer also hits the label between and beside its letters.
QPainterPath UILabel::shape() const {
    QPainterPath p;
    p.addRect(QRectF(0, 0, width(), height()));
    return p.united(UIView::shape());
}

void UILabel::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    UIView::paint(painter, option, widget);
    if (m_text.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    const QFont f = font();
    painter->setFont(f);
    painter->setPen(Graphics::color(color()));
    const QRectF box(0, 0, width(), height());
    // Only the value 1 selects the single shortened line; any other wraps at words.
    const int maxLines = int(ComponentsUtils::real(getStyle(QStringLiteral("maxDisplayedLines"))));
    QString shown = m_text;
    int flags = int(alignment());
    if (maxLines == 1) {
        // Measured with the same font that is set on the painter, or the cut would not fit the
        // box.
        shown = QFontMetricsF(f).elidedText(m_text, Qt::ElideRight, box.width());
    } else {
        flags |= Qt::TextWordWrap;
    }
    // Leaves 2 units on each side for strokes that overhang the box: 100 by 20 clips at 104 by 24.
    // Intersecting keeps a clip already set on the painter, and restore undoes this one.
    painter->setClipRect(box.adjusted(-2, -2, 2, 2), Qt::IntersectClip);
    painter->drawText(box, flags, shown);
    painter->restore();
}

} // namespace zorv
