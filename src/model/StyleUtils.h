/*
 * Gathers style names as string constants, so callers refer to a constant and a misspelt one does
 * not compile. The texts themselves are not checked here: a declaration renamed in the style sheet
 * has to be renamed in its constant too. Being inline statics, the constants exist once in the
 * program however many sources include the header, and QStringLiteral builds their character data
 * at compile time.
 */
#pragma once

#include <QString>

namespace zorv {

// Names of style declarations of the app's style sheet.
class StyleUtils {
public:
    inline static const QString STYLE_PLAIN_14 = QStringLiteral("plain14");
    inline static const QString STYLE_GRAY_14 = QStringLiteral("gray14");
    inline static const QString STYLE_PLAIN_18 = QStringLiteral("plain18");
    inline static const QString STYLE_PLAIN_22 = QStringLiteral("plain22");
    inline static const QString STYLE_EDIT_18 = QStringLiteral("plainEdit18");
    inline static const QString STYLE_EDIT_22 = QStringLiteral("plainEdit22");
    inline static const QString STYLE_CHART_SETTING_LABEL = QStringLiteral("chartSettingLabel");
    inline static const QString STYLE_CHART_SETTING_VALUE = QStringLiteral("chartSettingValue");
    inline static const QString STYLE_CHART_GRID_14 = QStringLiteral("chartGrid14");
    inline static const QString STYLE_CHART_GRID_TXTFLD = QStringLiteral("chartGridTxtFld");
    inline static const QString STYLE_CUSTOM_PLAIN_CHART = QStringLiteral("customPlain14");
    inline static const QString STYLE_CUSTOM_EDIT_CHART = QStringLiteral("customPlain14");
    inline static const QString STYLE_CUSTOM_BUTTON_LABEL = QStringLiteral("buttonTextStyle");
    inline static const QString STYLE_DEFAULT_SPRITE_BUTTON =
        QStringLiteral("defaultSpriteButtonStyle");
};

} // namespace zorv
