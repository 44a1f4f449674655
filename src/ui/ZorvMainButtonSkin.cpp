/*
 * Scales and arranges a button's icon and label, then paints a rounded background whose colour
 * depends on the state. The label takes the color style, which is also the last fallback for the
 * fill. Styles are read afresh at each call, so a changed style shows at the next paint.
 */
#include "ui/ZorvMainButtonSkin.h"

#include "model/AppScaleValue.h"
#include "ui/ComponentsUtils.h"
#include "ui/UIButton.h"

namespace zorv {

void ZorvMainButtonSkin::layoutContents(UIButton& b, double, double) {
    scaleIcon(b.iconDisplay(), true);
    // The icon is scaled first so that the arrangement works with its final size.
    b.layoutIconAndLabel(AppScaleValue::INT_PAD_10, true);
}

void ZorvMainButtonSkin::drawBackground(UIButton& b, const QString& state, double w, double h) {
    const QVariant color = b.getStyle(QStringLiteral("color"));
    // This is the fallback for the state colours too: "down" takes downColor, else
    // backgroundColor, else color.
    const QVariant background =
        ComponentsUtils::orDefault(b.getStyle(QStringLiteral("backgroundColor")), color);
    // A backgroundAlpha of 0 is kept and gives a clear fill; an absent one gives 1.
    const double alpha = ComponentsUtils::real(
        ComponentsUtils::orDefault(b.getStyle(QStringLiteral("backgroundAlpha")), 1));
    Graphics& g = b.graphics();
    g.clear();
    g.beginFill(0xFFFFFF, 0.0001);
    g.drawRect(0, 0, w, h);
    g.endFill();
    if (UILabel* label = b.labelDisplay())
        label->setStyle(QStringLiteral("color"), ComponentsUtils::color(color));
    // Set after the full rectangle is drawn, so that just the rounded shape gets the outline.
    g.lineStyle(ComponentsUtils::real(b.getStyle(QStringLiteral("stroke"))),
                ComponentsUtils::color(b.getStyle(QStringLiteral("borderColor"))),
                ComponentsUtils::real(b.getStyle(QStringLiteral("borderAlpha"))));
    // Remembers whether a fill was begun, so that endFill below is paired with a beginFill.
    bool filled = true;
    if (state == QLatin1String("up")) {
        g.beginFill(ComponentsUtils::color(background), alpha);
    } else if (state == QLatin1String("down")) {
        g.beginFill(ComponentsUtils::color(ComponentsUtils::orDefault(
                        b.getStyle(QStringLiteral("downColor")), background)),
                    alpha);
    } else if (state == QLatin1String("upAndSelected") ||
               state == QLatin1String("overAndSelected")) {
        g.beginFill(ComponentsUtils::color(ComponentsUtils::orDefault(
                        b.getStyle(QStringLiteral("selectionColor")), background)),
                    alpha);
    } else if (state == QLatin1String("over")) {
        g.beginFill(ComponentsUtils::color(ComponentsUtils::orDefault(
                        b.getStyle(QStringLiteral("rollOverColor")), background)),
                    alpha);
    } else if (state == QLatin1String("disabled")) {
        // The disabled fill has a fixed alpha of 0.5, whatever backgroundAlpha says.
        g.beginFill(ComponentsUtils::color(background), 0.5);
    } else {
        filled = false; // pressed or disabled while selected: the outline alone
    }
    const double corner = ComponentsUtils::real(b.getStyle(QStringLiteral("cornerRadius")));
    g.drawRoundRect(0, 0, w, h, corner, corner);
    if (filled)
        g.endFill();
}

} // namespace zorv
