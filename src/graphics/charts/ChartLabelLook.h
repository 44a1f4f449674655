#pragma once

#include <QList>
#include <QtGlobal>
#include <functional>

namespace zorv {

class SpriteTextFeild;

// How a presented chart's labels look: a size that follows the chart's size
// (the chart is drawn at a fixed size and scaled with the stage, so a size of
// the device's units would shrink with the device) and a colour that reads on
// the slot's background.
class ChartLabelLook {
public:
    // The contrast a label must have against its background (WCAG, normal text).
    static constexpr double MIN_CONTRAST = 4.5;

    // The contrast ratio of two 0xRRGGBB colours, 1 to 21.
    static double contrastRatio(quint32 a, quint32 b);
    // The first preferred colour with enough contrast on the background, else
    // black or white, whichever reads better.
    static quint32 readableOn(quint32 background, const QList<quint32>& preferred);
    // The label size of a chart drawn h high.
    static double fontSizeFor(double chartHeight);

    ChartLabelLook() = default;
    ChartLabelLook(double fontSize, quint32 color)
        : m_fontSize(fontSize), m_color(color), m_on(true) {}

    bool isOn() const { return m_on; }
    double fontSize() const { return m_fontSize; }
    quint32 color() const { return m_color; }
    // Gives the label this size and colour, fully opaque; nothing when off.
    void apply(SpriteTextFeild* label) const;

    // True when every line of the label's text lies inside the label: nothing
    // of it is cut by its box.
    static bool showsWholeText(const SpriteTextFeild* label);
    // The labels of one kind in a chart (its value labels, say) keep one size:
    // the largest, up to the one they have, at which each whole text fits its
    // label, but not below a share of it that stays legible. A text that still
    // does not fit widens its label (growToText), so a number is never cut.
    static void fitTexts(const QList<SpriteTextFeild*>& labels);
    // The least height at which the label shows its text's lines whole.
    static double heightFor(const SpriteTextFeild* label);
    // Gives the labels one size, the smallest they have, then makes it smaller
    // step by step while fits() says no, down to the legible share of it.
    static void shrinkUntil(const QList<SpriteTextFeild*>& labels,
                            const std::function<bool()>& fits);
    // Widens and heightens the label just enough for its whole text, keeping
    // its centre (its left edge when the text is left-aligned).
    static void growToText(SpriteTextFeild* label);

private:
    double m_fontSize = 0;
    quint32 m_color = 0;
    bool m_on = false;
};

} // namespace zorv
