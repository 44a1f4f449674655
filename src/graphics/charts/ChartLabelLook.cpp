#include "graphics/charts/ChartLabelLook.h"

#include "ui/SpriteTextFeild.h"

#include <algorithm>
#include <cmath>

namespace zorv {

namespace {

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

} // namespace

double ChartLabelLook::contrastRatio(quint32 a, quint32 b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

quint32 ChartLabelLook::readableOn(quint32 background, const QList<quint32>& preferred) {
    for (quint32 c : preferred)
        if (contrastRatio(c, background) >= MIN_CONTRAST)
            return c;
    return contrastRatio(0x000000, background) >= contrastRatio(0xFFFFFF, background) ? 0x000000
                                                                                      : 0xFFFFFF;
}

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

} // namespace zorv
