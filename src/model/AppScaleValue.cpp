/*
 * Turns base sizes into scaled ones, in two halves that behave differently when repeated. The
 * metrics are computed from literals, so the last call decides their values. The style font sizes
 * are read from the registry and written back multiplied, so factors pile up there. scale() runs
 * both halves and therefore has to run once, after the named styles are in the registry and before
 * anything takes a size from either place.
 */
#include "model/AppScaleValue.h"

#include "platform/StyleRegistry.h"

namespace zorv {

void AppScaleValue::scaleMetrics(double layoutFactor, double fontFactor) {
    // The literals here repeat the initial values in the header. Change both together, or
    // resetMetrics() no longer restores the starting state.
    INT_TEXT_LINE_SPACING = 70 * fontFactor;
    INT_PAD_1 = 1 * fontFactor;
    INT_PAD_2 = 2 * fontFactor;
    INT_PAD_4 = 4 * fontFactor;
    INT_PAD_5 = 5 * fontFactor;
    INT_PAD_10 = 10 * fontFactor;
    INT_PAD_20 = 20 * fontFactor;
    INT_PAD_30 = 30 * fontFactor;
    INT_PAD_40 = 40 * fontFactor;
    INT_APP_FONT_SIZE_14 = 14 * fontFactor;
    INT_APP_FONT_SIZE_16 = 16 * fontFactor;
    INT_APP_FONT_SIZE_18 = 18 * fontFactor;
    INT_APP_FONT_SIZE_22 = 22 * fontFactor;
    INT_APP_FONT_SIZE_24 = 24 * fontFactor;

    // From here on the layout factor applies: at 1.5 a menu button is 66 high and the menu 132,
    // whatever the font factor is.
    INT_MAIN_MENU_BUTTON_HEIGHT = 44 * layoutFactor;
    INT_MAIN_MENU_HEIGHT = 88 * layoutFactor;
    INT_NORMAL_BUTTON_HEIGHT = 44 * layoutFactor;
    INT_DOC_LIST_ITEMRENDER_HEIGHT = 104 * layoutFactor;
    INT_ASSET_HOLDER_SPLIT_WIDTH = 85 * layoutFactor;
}

void AppScaleValue::scaleStyleFontSizes(double fontFactor) {
    StyleRegistry& styles = StyleRegistry::instance();
    for (const QString& name : scaledStyleNames()) {
        // The declarations are class selectors of the style sheet.
        const QString selector = QLatin1Char('.') + name;
        // A declaration without a font size is left alone rather than given a 0 size.
        if (!styles.declaration(selector).contains(FONT_SIZE_KEY))
            continue;
        const double size = styles.getStyle(selector, FONT_SIZE_KEY).toDouble();
        // The product replaces the value it was read from. With a factor of 1.5, a size of 14
        // becomes 21, and a second call would make it 31.5.
        styles.setStyle(selector, FONT_SIZE_KEY, size * fontFactor);
    }
}

void AppScaleValue::scale(double layoutFactor, double fontFactor) {
    scaleMetrics(layoutFactor, fontFactor);
    scaleStyleFontSizes(fontFactor);
}

const QStringList& AppScaleValue::scaledStyleNames() {
    // The list is built on the first call and then shared. A name must match its class selector
    // letter for letter, odd spellings included, and may stand here only once: a repeated name
    // would have its font size multiplied twice in a single run.
    static const QStringList names = {
        QStringLiteral("defaultSpriteButtonStyle"),
        QStringLiteral("chartGridTxtFld"),
        QStringLiteral("customEditPlain14"),
        QStringLiteral("chartGrid14"),
        QStringLiteral("chartSettingValue"),
        QStringLiteral("chartSettingLabel"),
        QStringLiteral("customPlain14"),
        QStringLiteral("plainEdit18"),
        QStringLiteral("plainEdit22"),
        QStringLiteral("plain18"),
        QStringLiteral("plain22"),
        QStringLiteral("buttonTextStyle"),
        QStringLiteral("plain14"),
        QStringLiteral("gray14"),
        QStringLiteral("blackContent"),
        QStringLiteral("whiteContent"),
        QStringLiteral("inputPopTitleStyle"),
        QStringLiteral("saveTypeButtonSkin"),
        QStringLiteral("saveTypePopButtonSkin"),
        QStringLiteral("docListCreateSkin"),
        QStringLiteral("popupCustomAlertCancelButtonSkin"),
        QStringLiteral("menuSelectionButtonSkin"),
        QStringLiteral("menuCancelButtonSkin"),
        QStringLiteral("docListButtonSkin"),
        QStringLiteral("iconButtonSkin"),
        QStringLiteral("iconDocListButtonSkin"),
        QStringLiteral("iconToogleButtonSkin"),
        QStringLiteral("dropDownButtonSkin"),
        QStringLiteral("dropDownListStyle"),
        QStringLiteral("dropDownPopUpListStyle"),
        QStringLiteral("assetSelection"),
        QStringLiteral("imageThumbnail"),
        QStringLiteral("iconToogleButtonBarSkin"),
    };
    return names;
}

} // namespace zorv
