/*
 * Places a button's icon and label by its iconAlignment style and paints its background for the
 * current state. The styles are read from the button at each call and nothing is kept in the skin.
 * The layout starts from the button's own arrangement and then overrides it when there is an icon.
 */
#include "ui/ZorvDropDownSkin.h"

#include "model/AppScaleValue.h"
#include "ui/ComponentsUtils.h"
#include "ui/UIButton.h"

namespace zorv {

namespace {
// Absent and 0 both count as unset.
QVariant setOr(const QVariant& v, const QVariant& fallback) {
    // A lineThickNess of 0 becomes 1, and an overColor of 0 gives way to color.
    if (!v.isValid() || ComponentsUtils::real(v) == 0)
        return fallback;
    return v;
}
} // namespace

void ZorvDropDownSkin::layoutContents(UIButton& b, double w, double h) {
    // Without an icon this arrangement stands; with one, the positions are set again below.
    b.layoutIconAndLabel(AppScaleValue::INT_PAD_5, true);
    IconItem* icon = b.iconDisplay();
    if (!icon)
        return;
    // Scaling comes before the icon's width and height are used for the positions below.
    scaleIcon(icon, false);
    UILabel* label = b.labelDisplay();
    const bool hasText = label && !label->text().isEmpty();
    const QString align = ComponentsUtils::text(b.getStyle(QStringLiteral("iconAlignment")));
    const double iy = roundHalfUp((h - icon->height()) / 2);
    auto placeLabel = [&](double x) {
        if (!hasText)
            return;
        label->setX(x);
        // The label sits 2 below the centre: h 40 and a label 20 high give 10 + 2 = 12.
        label->setY(roundHalfUp((h - label->height()) / 2) + 2);
    };
    if (align.isEmpty() || align == QLatin1String("left") || align == QLatin1String("0")) {
        // An icon alone is set in by INT_PAD_20; with text it moves out to INT_PAD_2 and the label
        // starts at its right edge.
        icon->setPos(AppScaleValue::INT_PAD_20, iy);
        if (hasText) {
            icon->setX(AppScaleValue::INT_PAD_2);
            placeLabel(icon->x() + icon->width());
        }
    } else {
        // Any other alignment value puts the icon at the right: w 200, an icon 30 wide and a pad
        // of 10 give x 160.
        placeLabel(AppScaleValue::INT_PAD_10);
        icon->setPos(w - icon->width() - AppScaleValue::INT_PAD_10, iy);
    }
}

void ZorvDropDownSkin::drawBackground(UIButton& b, const QString& state, double w, double h) {
    Graphics& g = b.graphics();
    g.clear();
    g.beginFill(0xFFFFFF, 0.01);
    g.drawRect(0, 0, w, h);
    g.endFill();
    const QVariant color = b.getStyle(QStringLiteral("color"));
    const double thickness =
        ComponentsUtils::real(setOr(b.getStyle(QStringLiteral("lineThickNess")), 1));
    g.lineStyle(thickness, ComponentsUtils::color(b.getStyle(QStringLiteral("lineColor"))), 1);
    // States not named below, such as "up", keep the plain color.
    QVariant fill = color;
    if (state == QLatin1String("over"))
        fill = setOr(b.getStyle(QStringLiteral("overColor")), color);
    else if (state == QLatin1String("down") || state == QLatin1String("upAndSelected") ||
             state == QLatin1String("overAndSelected"))
        fill = setOr(b.getStyle(QStringLiteral("downColor")), color);
    g.beginFill(ComponentsUtils::color(fill), 1);
    if (UILabel* label = b.labelDisplay())
        label->setStyle(QStringLiteral("color"),
                        ComponentsUtils::color(b.getStyle(QStringLiteral("textColor"))));
    const double corner = ComponentsUtils::real(b.getStyle(QStringLiteral("cornerRadius")));
    // The half-pixel start lets an outline 1 thick fill the pixel from 0 to 1 instead of
    // straddling two.
    g.drawRoundRect(0.5, 0.5, w, h, corner, corner);
    g.endFill();
}

} // namespace zorv
