#pragma once

#include <QStringList>

namespace zorv {

// Every size on screen in scaled units. Each metric holds its base value until
// start-up calls scale() once with the device's layout and font factors.
class AppScaleValue {
public:
    // Font factor.
    inline static double INT_PAD_1 = 1;
    inline static double INT_PAD_2 = 2;
    inline static double INT_PAD_4 = 4;
    inline static double INT_PAD_5 = 5;
    inline static double INT_PAD_10 = 10;
    inline static double INT_PAD_20 = 20;
    inline static double INT_PAD_30 = 30;
    inline static double INT_PAD_40 = 40;
    inline static double INT_APP_FONT_SIZE_14 = 14;
    inline static double INT_APP_FONT_SIZE_16 = 16;
    inline static double INT_APP_FONT_SIZE_18 = 18;
    inline static double INT_APP_FONT_SIZE_22 = 22;
    inline static double INT_APP_FONT_SIZE_24 = 24;
    inline static double INT_TEXT_LINE_SPACING = 70;
    // Layout factor.
    inline static double INT_MAIN_MENU_BUTTON_HEIGHT = 44;
    inline static double INT_NORMAL_BUTTON_HEIGHT = 44;
    inline static double INT_MAIN_MENU_HEIGHT = 88;
    inline static double INT_DOC_LIST_ITEMRENDER_HEIGHT = 104;
    inline static double INT_ASSET_HOLDER_SPLIT_WIDTH = 85;

    // Sets every metric from its base value and multiplies the font size
    // ("fontSize") of each declaration of scaledStyleNames() in the style
    // registry by the font factor, where it stands. Base::scaleFactor calls
    // it once per run.
    static void scale(double layoutFactor, double fontFactor);
    // Scales only the metrics (idempotent: always from the base values).
    static void scaleMetrics(double layoutFactor, double fontFactor);
    // Multiplies the style font sizes by the factor (not idempotent).
    static void scaleStyleFontSizes(double fontFactor);
    // Back to the base values (tests).
    static void resetMetrics() { scaleMetrics(1, 1); }

    // The declarations whose font size is scaled, in scaling order (names
    // without the "." of their class selector).
    static const QStringList& scaledStyleNames();
    inline static const QString FONT_SIZE_KEY = QStringLiteral("fontSize");
};

} // namespace zorv
