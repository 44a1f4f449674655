/*
 * Places an icon button's icon and caption and paints its background, outline and icon tint for
 * the current state. Both methods read the button's styles afresh on each call and keep nothing in
 * the skin. Drawing goes in two passes: the first paints the fill and outline of the state, and
 * the second, for the toggle variant outside its resting states, throws that away and leaves the
 * tinted icon. The icon's colour adjustment is gathered along the way and applied at the end.
 */
#include "ui/IconButtonSkin.h"

#include "model/AppScaleValue.h"
#include "ui/ComponentsUtils.h"
#include "ui/UIButton.h"

namespace zorv {

void IconButtonSkin::layoutContents(UIButton& b, double, double) {
    scaleIcon(b.iconDisplay(), true);
    const QString placement = ComponentsUtils::text(b.getStyle(QStringLiteral("iconPlacement")));
    // An icon without a caption, or a caption without an icon, sits in the
    // middle whatever the placement.
    const bool centred = b.label().isEmpty() || !b.iconDisplay() ||
                         !(placement.isEmpty() || placement == QLatin1String("left") ||
                           placement == QLatin1String("right"));
    b.layoutIconAndLabel(AppScaleValue::INT_PAD_5, centred);
}

void IconButtonSkin::drawBackground(UIButton& b, const QString& state, double w, double h) {
    auto style = [&b](const char* key) { return b.getStyle(QLatin1String(key)); };
    const QVariant color = style("color");
    // Unset colours fall back in a chain: selectionColor to backgroundColor to color. With color
    // alone set, the three are the same.
    const QVariant background = ComponentsUtils::orDefault(style("backgroundColor"), color);
    const QVariant selection = ComponentsUtils::orDefault(style("selectionColor"), background);
    const uint iconTint = ComponentsUtils::color(style("iconSelectionColor"));
    double r[4];
    radii(style("cornerRadius"), r);

    Graphics& g = b.graphics();
    g.clear();
    // A barely visible fill over the whole rectangle also covers the corners that the rounded
    // shape below leaves out.
    g.beginFill(0xFFFFFF, 0.0001);
    g.drawRect(0, 0, w, h);
    g.endFill();
    if (UILabel* label = b.labelDisplay())
        label->setStyle(QStringLiteral("color"), ComponentsUtils::color(color));
    IconItem::ColorAdjust adjust;
    g.lineStyle(ComponentsUtils::real(style("stroke")),
                ComponentsUtils::color(style("borderColor")),
                ComponentsUtils::real(style("borderAlpha")));
    bool filled = true;
    if (state == QLatin1String("up")) {
        g.beginFill(ComponentsUtils::color(background),
                    ComponentsUtils::real(ComponentsUtils::orDefault(style("backgroundAlpha"), 1)));
        adjust.alpha = 0.8;
    } else if (state == QLatin1String("over")) {
        // Without rollOverAlpha the fill has alpha 0, so the over state shows the outline alone;
        // the up state defaults to 1 instead.
        g.beginFill(
            ComponentsUtils::color(ComponentsUtils::orDefault(style("rollOverColor"), color)),
            ComponentsUtils::real(ComponentsUtils::orDefault(style("rollOverAlpha"), 0)));
    } else if (state == QLatin1String("down")) {
        g.beginFill(
            ComponentsUtils::color(ComponentsUtils::orDefault(style("downColor"), selection)),
            ComponentsUtils::real(ComponentsUtils::orDefault(style("selectionAlpha"), 0)));
        adjust.flatColor = iconTint;
    } else if (state == QLatin1String("disabled")) {
        g.beginFill(ComponentsUtils::color(background), 0.5);
    } else if (state == QLatin1String("upAndSelected") ||
               state == QLatin1String("overAndSelected")) {
        g.beginFill(ComponentsUtils::color(selection),
                    ComponentsUtils::real(ComponentsUtils::orDefault(style("selectionAlpha"), 0)));
        adjust.flatColor = iconTint;
    } else {
        filled = false; // pressed or disabled while selected: the outline alone
    }
    g.drawRoundRectComplex(0.5, 0.5, w, h, r[0], r[1], r[2], r[3]);
    if (filled)
        g.endFill();

    const bool toggleVariant = ComponentsUtils::text(style("type")) == QLatin1String("toogle");
    // The down state counts as resting, so a pressed but unselected toggle still gets its fill;
    // disabled and the selected states go on to the icon-only drawing.
    const bool resting = state == QLatin1String("up") || state == QLatin1String("over") ||
                         state == QLatin1String("down");
    if (toggleVariant && !resting && b.iconDisplay()) {
        // Only the tinted icon shows; an invisible fill keeps the area touchable.
        g.clear();
        g.lineStyle();
        g.beginFill(ComponentsUtils::color(selection), 0);
        g.drawRoundRectComplex(0.5, 0.5, w, h, r[0], r[1], r[2], r[3]);
        g.endFill();
        adjust = IconItem::ColorAdjust{};
        adjust.flatColor = iconTint;
    }
    // Set in every state, even with the default adjustment, so that a tint or the 0.8 alpha of an
    // earlier state is cleared.
    if (IconItem* icon = b.iconDisplay())
        icon->setColorAdjust(adjust);
}

} // namespace zorv
