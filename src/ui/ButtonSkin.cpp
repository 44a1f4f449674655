/*
 * Turns the name of a skin class into a new skin object and gives the skins shared helpers for
 * icon scale, corner radii and rounding. No state is kept, and the caller owns what create
 * returns. A new skin has to be entered twice, in the comparisons of create and in the list of
 * knownSkins, because neither is derived from the other.
 */
#include "ui/ButtonSkin.h"

#include "model/AppScaleValue.h"
#include "ui/ClearTrackSkin.h"
#include "ui/ComponentsUtils.h"
#include "ui/HScrollBarThumbSkin.h"
#include "ui/HScrollBarTrackSkin.h"
#include "ui/IconButtonSkin.h"
#include "ui/IconItem.h"
#include "ui/VScrollBarThumbSkin.h"
#include "ui/ZorvDropDownSkin.h"
#include "ui/ZorvMainButtonSkin.h"

#include <cmath>

namespace zorv {

std::unique_ptr<ButtonSkin> ButtonSkin::create(const QString& cls) {
    if (cls == QLatin1String("ZorvDropDownSkin"))
        return std::make_unique<ZorvDropDownSkin>();
    if (cls == QLatin1String("ZorvMainButtonSkin"))
        return std::make_unique<ZorvMainButtonSkin>();
    if (cls == QLatin1String("IconButtonSkin"))
        return std::make_unique<IconButtonSkin>();
    if (cls == QLatin1String("HScrollBarTrackSkin"))
        return std::make_unique<HScrollBarTrackSkin>();
    if (cls == QLatin1String("HScrollBarThumbSkin"))
        return std::make_unique<HScrollBarThumbSkin>();
    if (cls == QLatin1String("VScrollBarThumbSkin"))
        return std::make_unique<VScrollBarThumbSkin>();
    if (cls == QLatin1String("ClearTrackSkin"))
        return std::make_unique<ClearTrackSkin>();
    // Names are compared exactly, case included, so a caller has to be ready for null.
    return nullptr;
}

QStringList ButtonSkin::knownSkins() {
    return {QStringLiteral("ZorvDropDownSkin"),    QStringLiteral("ZorvMainButtonSkin"),
            QStringLiteral("IconButtonSkin"),      QStringLiteral("HScrollBarTrackSkin"),
            QStringLiteral("HScrollBarThumbSkin"), QStringLiteral("VScrollBarThumbSkin"),
            QStringLiteral("ClearTrackSkin")};
}

void ButtonSkin::scaleIcon(IconItem* icon, bool onlyDrawings) {
    if (!icon || (onlyDrawings && icon->isBitmap()))
        return;
    icon->setScale(AppScaleValue::INT_PAD_1);
}

void ButtonSkin::radii(const QVariant& value, double out[4]) {
    QString text = ComponentsUtils::text(value);
    if (text.isEmpty())
        text = QStringLiteral("0");
    // "4,8" gives 4, 8, 4, 4. A later entry that is not a number also takes the first, a first
    // entry that is not a number counts as 0, and entries past the fourth are ignored.
    const QStringList parts = text.split(QLatin1Char(','));
    const double first = ComponentsUtils::real(parts.value(0));
    for (int i = 0; i < 4; ++i)
        out[i] = i < parts.size() ? ComponentsUtils::real(parts.at(i), first) : first;
}

double ButtonSkin::roundHalfUp(double v) {
    // Halves go upward for negative values too: -2.5 gives -2, where std::round would give -3.
    return std::floor(v + 0.5);
}

} // namespace zorv
