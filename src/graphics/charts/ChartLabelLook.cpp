/*
 * Picks sizes and colours that keep chart labels readable, and measures whether their text fits.
 * Colours go through luminance and contrastRatio to readableOn. For fitting, fitTexts drops labels
 * without text, has shrinkUntil lower one shared font size, and lets growToText enlarge the labels
 * that are still too small. Only apply uses the object's own state; the other functions are static
 * and work on the labels passed in.
 */
#include "graphics/charts/ChartLabelLook.h"

#include "model/AppScaleValue.h"
#include "ui/ComponentsUtils.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UITextField.h"

#include <algorithm>
#include <cmath>

namespace zorv {

namespace {

// Relative luminance as WCAG defines it: each channel is made linear and then weighted, green most
// and blue least, so black gives 0 and white 1. The lambda masks the low byte, so the shifted
// values need no mask of their own.
double luminance(quint32 rgb) {
    auto channel = [](quint32 v) {
        const double c = double(v & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

// A 600-high chart (the presenting size) gets 24.
constexpr double kSizeShare = 0.04;
constexpr double kSmallest = 8;
// A fitted label keeps at least this share of its size; below it the box grows.
constexpr double kFloorShare = 0.6;
// Text layout is fractional: a line this close to the edge is not cut.
constexpr double kSlack = 0.5;

// A result of 0 stands for "no size known", and shrinkUntil() leaves such labels out when it looks
// for the smallest size.
double fontSizeOf(const SpriteTextFeild* label) {
    const StyleObject& style = label->styleObject();
    return style ? ComponentsUtils::real(style->value(QStringLiteral("fontSize"))) : 0;
}

bool hasText(const SpriteTextFeild* label) {
    return label && label->txtLabel() && !label->text().isEmpty();
}

} // namespace

// The order of the colours does not matter. The 0.05 keeps the divisor above zero: black with
// white gives 1.05 / 0.05 = 21.
double ChartLabelLook::contrastRatio(quint32 a, quint32 b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The order of the preferred colours matters, because the first that passes is taken and not the
// best one. On white, yellow 0xFFFF00 reaches only about 1.07 and is passed over, while navy
// 0x000080 reaches about 16 and is returned.
quint32 ChartLabelLook::readableOn(quint32 background, const QList<quint32>& preferred) {
    for (quint32 c : preferred)
        if (contrastRatio(c, background) >= MIN_CONTRAST)
            return c;
    // This fallback always meets MIN_CONTRAST: the ratios of black and white against one
    // background multiply to 21, so the larger is at least the square root of 21, about 4.58.
    return contrastRatio(0x000000, background) >= contrastRatio(0xFFFFFF, background) ? 0x000000
                                                                                      : 0xFFFFFF;
}

// A height of 450 gives 18, and heights up to about 212 get the minimum of 8. The check for finite
// input keeps an infinite height from becoming an infinite font size.
double ChartLabelLook::fontSizeFor(double chartHeight) {
    if (!std::isfinite(chartHeight))
        return kSmallest;
    return std::max(kSmallest, std::round(chartHeight * kSizeShare));
}

void ChartLabelLook::apply(SpriteTextFeild* label) const {
    if (!m_on || !label)
        return;
    label->setStyle(QStringLiteral("fontSize"), m_fontSize);
    label->setStyle(QStringLiteral("color"), uint(m_color));
    label->setOpacity(1);
}

// The lines must lie inside the text field's own box and, mapped to the label's coordinates,
// inside the label too, since either box can be the smaller one. A label without text counts as
// fitting.
bool ChartLabelLook::showsWholeText(const SpriteTextFeild* label) {
    if (!hasText(label))
        return true;
    const UITextField* txt = label->txtLabel();
    const QRectF lines = txt->linesRect();
    if (lines.isEmpty())
        return true;
    const QRectF own =
        QRectF(0, 0, label->width(), label->height()).adjusted(-kSlack, -kSlack, kSlack, kSlack);
    const QRectF box = txt->boundingRect().adjusted(-kSlack, -kSlack, kSlack, kSlack);
    return box.contains(lines) && own.contains(txt->mapRectToParent(lines));
}

// One long text makes the whole group smaller, because the test passes only when every label fits
// at the shared size.
void ChartLabelLook::fitTexts(const QList<SpriteTextFeild*>& labels) {
    QList<SpriteTextFeild*> shown;
    for (SpriteTextFeild* l : labels)
        if (hasText(l))
            shown << l;
    shrinkUntil(shown, [&shown] {
        return std::all_of(shown.begin(), shown.end(),
                           [](const SpriteTextFeild* l) { return showsWholeText(l); });
    });
    for (SpriteTextFeild* l : shown)
        growToText(l);
}

// Sizes of 24 and 20 start at 20 and may go down to 12. The loop also ends at that floor when
// fits() still says no, so the caller has to deal with what remains. If no label has a size,
// nothing is changed and fits() is not called.
void ChartLabelLook::shrinkUntil(const QList<SpriteTextFeild*>& labels,
                                 const std::function<bool()>& fits) {
    double size = 0;
    for (const SpriteTextFeild* l : labels)
        if (const double s = l ? fontSizeOf(l) : 0; s > 0)
            size = size > 0 ? std::min(size, s) : s;
    if (!(size > 0) || !std::isfinite(size))
        return;
    auto setSize = [&labels](double s) {
        for (SpriteTextFeild* l : labels)
            if (l && fontSizeOf(l) != s)
                l->setStyle(QStringLiteral("fontSize"), s);
    };
    const double floor = std::max(1.0, std::round(size * kFloorShare));
    setSize(size);
    while (!fits() && size > floor) {
        // The max keeps a fractional size from stepping past the floor: 10.5 has a floor of 6 and
        // goes from 6.5 to 6, not to 5.5.
        size = std::max(floor, size - 1);
        setSize(size);
    }
}

// With INT_PAD_4 at 4 and INT_PAD_2 at 2, one line measuring 28.3 needs 28.3 + 4 + 4 + 4 = 40.3,
// rounded up to 41. A missing label or text field gives 0, which suits callers that take a
// maximum.
double ChartLabelLook::heightFor(const SpriteTextFeild* label) {
    const UITextField* txt = label ? label->txtLabel() : nullptr;
    if (!txt)
        return 0;
    // The field centres its text field, the lines' height plus insets, in its box.
    return std::ceil(txt->measuredTextHeight() + 4 * txt->numLines() + AppScaleValue::INT_PAD_4 +
                     2 * AppScaleValue::INT_PAD_2);
}

void ChartLabelLook::growToText(SpriteTextFeild* label) {
    if (!hasText(label) || showsWholeText(label))
        return;
    UITextField* txt = label->txtLabel();
    // The field's own insets: the text field sits INT_PAD_5 in from each side,
    // and its text keeps a margin of 2 inside it.
    const double side = 2 * AppScaleValue::INT_PAD_5 + 2 * kSlack;
    const double needW = std::ceil(txt->measuredTextWidth() + 2 * 2 + side);
    const double needH = heightFor(label);
    const bool left = label->styleObject() &&
                      label->styleObject()->value(QStringLiteral("textAlign")).toString() ==
                          QLatin1String("left");
    // A label at x 100 that is 50 wide and needs 70 moves to x 90 when centred and stays at 100
    // when left-aligned. The vertical growth below is split above and below for either alignment.
    if (needW > label->width()) {
        const double grow = needW - label->width();
        label->setX(label->x() - (left ? 0 : grow / 2));
        label->setWidth(needW);
    }
    if (needH > label->height()) {
        const double grow = needH - label->height();
        label->setY(label->y() - grow / 2);
        label->setHeight(needH);
    }
}

} // namespace zorv
