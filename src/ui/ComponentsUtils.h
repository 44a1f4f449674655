#pragma once

#include "ui/TextFormat.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace zorv {

// A widget's own copy of the keys it uses from a named style declaration.
// None when the style sheet has no declaration of that name.
using StyleObject = std::optional<QVariantMap>;

// The style lookup behind the light widgets: named declarations of the app's
// style sheet (selector "." + name), single keys by the widgets' rule for
// missing keys, and the text format a style object gives.
class ComponentsUtils {
public:
    // The declaration of ".name", or none.
    static StyleObject getStyleObject(const QString& styleName);
    // The declaration's value for the key; 0 when the declaration holds no
    // value (or null) for it; null when there is no declaration.
    static QVariant getStyleObjectValue(const StyleObject& declaration, const QString& key);
    // A widget's own value for the key, else the named declaration's; null
    // when neither holds it.
    static QVariant ownOrDeclared(const QVariantMap& own, const QString& styleName,
                                  const QString& key);
    // A new style object holding the given keys, read from the named declaration.
    static StyleObject copyStyleObject(const QString& styleName, const QStringList& keys);
    // Font family from the font state at the moment of the call; size, weight,
    // colour and alignment from fontSize, fontWight, color and textAlign.
    static TextFormat getTextFromatFromStyleObject(const StyleObject& style);

    // Value readers with the style sheet's rules.
    // A number, a true/false flag or a numeric text ("12", "0xFF"); none otherwise.
    static std::optional<double> number(const QVariant& v);
    // A 24-bit colour; anything that is not a number counts as 0 (black).
    static uint color(const QVariant& v);
    // A flag: numbers other than 0, true, and texts other than "", "0", "false".
    static bool flag(const QVariant& v);
    static double real(const QVariant& v, double fallback = 0);
    static QString text(const QVariant& v);
    // The value when it holds one, else the fallback.
    static QVariant orDefault(const QVariant& v, const QVariant& fallback) {
        return v.isValid() ? v : fallback;
    }

    // Loads the app's style sheet (assets/styles/zorv.css) into the style
    // registry when it is not there yet; the first lookup does so too.
    static bool ensureStyleSheet();
    static QString styleSheetPath();
};

} // namespace zorv
