/*
 * Looks up named declarations in the shared style registry and turns their loosely typed values
 * into numbers, colours, flags, texts and text formats. getStyleObject loads the style sheet on
 * demand, copyStyleObject builds a widget's own map from it, and getTextFromatFromStyleObject
 * reads such a map. The numeric readers go through number, so a change to what it accepts reaches
 * colours, font sizes and weights as well. The class holds no state of its own; what has been
 * loaded lives in the registry.
 */
#include "ui/ComponentsUtils.h"

#include "model/ManageModel.h"
#include "platform/Paths.h"
#include "platform/StyleRegistry.h"
#include "ui/UiLog.h"

#include <cmath>

namespace zorv {

QString ComponentsUtils::styleSheetPath() {
    return Paths::instance().appFile(QStringLiteral("assets/styles/zorv.css"));
}

// The presence of ".plain14" stands for the whole sheet being loaded. A failed load is logged and
// not remembered, so the next lookup tries the file again.
bool ComponentsUtils::ensureStyleSheet() {
    StyleRegistry& reg = StyleRegistry::instance();
    if (reg.hasDeclaration(QStringLiteral(".plain14")))
        return true;
    if (const Result<void> loaded = reg.loadFile(styleSheetPath()); loaded.failed()) {
        qCWarning(lcUi, "style sheet not loaded: %s", qPrintable(loaded.error()));
        return false;
    }
    return true;
}

StyleObject ComponentsUtils::getStyleObject(const QString& styleName) {
    ensureStyleSheet();
    const QString selector = QLatin1Char('.') + styleName;
    const StyleRegistry& reg = StyleRegistry::instance();
    if (!reg.hasDeclaration(selector))
        return std::nullopt;
    return reg.declaration(selector);
}

// Keeps two kinds of absence apart: an invalid value means there is no declaration at all, while 0
// means the declaration exists but does not set the key.
QVariant ComponentsUtils::getStyleObjectValue(const StyleObject& declaration, const QString& key) {
    if (!declaration)
        return QVariant();
    const QVariant v = declaration->value(key);
    if (!v.isValid() || v.isNull())
        return 0;
    return v;
}

// A key present in the own map wins even if its value is null. The registry is read as it stands,
// without ensureStyleSheet, so declared values appear once the sheet has been loaded by another
// lookup. A key missing from both gives an invalid value here, not the 0 of getStyleObjectValue.
QVariant ComponentsUtils::ownOrDeclared(const QVariantMap& own, const QString& styleName,
                                        const QString& key) {
    auto it = own.constFind(key);
    if (it != own.constEnd())
        return *it;
    if (styleName.isEmpty())
        return QVariant();
    return StyleRegistry::instance().declaration(QLatin1Char('.') + styleName).value(key);
}

StyleObject ComponentsUtils::copyStyleObject(const QString& styleName, const QStringList& keys) {
    const StyleObject decl = getStyleObject(styleName);
    QVariantMap copy;
    // Without a declaration every key holds null; the object still exists so
    // that later setStyle calls land in it.
    for (const QString& key : keys)
        copy.insert(key, getStyleObjectValue(decl, key));
    return copy;
}

std::optional<double> ComponentsUtils::number(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        bool ok = false;
        if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
            const qulonglong n = s.mid(2).toULongLong(&ok, 16);
            if (ok)
                return double(n);
            return std::nullopt;
        }
        const double d = s.toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

uint ComponentsUtils::color(const QVariant& v) {
    const auto n = number(v);
    if (!n || *n < 0)
        return 0;
    // Drops any fraction and the bits above 24, so 0xFF112233 becomes 0x112233. Negative numbers
    // were turned to 0 above, before the cast to an unsigned type.
    return uint(qulonglong(*n) & 0xFFFFFFu);
}

bool ComponentsUtils::flag(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return false;
    // Texts are judged as texts before number is tried, so "0.0" and "False" count as true
    // although the first reads as the number 0.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return !s.isEmpty() && s != QLatin1String("0") && s != QLatin1String("false");
    }
    if (const auto n = number(v))
        return *n != 0;
    return v.toBool();
}

double ComponentsUtils::real(const QVariant& v, double fallback) {
    return number(v).value_or(fallback);
}

QString ComponentsUtils::text(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return QString();
    return v.toString();
}

TextFormat ComponentsUtils::getTextFromatFromStyleObject(const StyleObject& style) {
    TextFormat f;
    // Without a style the format keeps its defaults, and even the theme's font is not filled in.
    if (!style)
        return f;
    f.font = ManageModel::instance().objTheme.universalFont;
    const QVariant size = style->value(QStringLiteral("fontSize"));
    // Fractions are cut off, so 12.9 gives 12; a size that is not a number leaves the default
    // size.
    if (const auto n = number(size))
        f.size = int(std::trunc(*n));
    // Bold only for a whole number other than 0; a text such as "bold" is normal.
    const QVariant weight = style->value(QStringLiteral("fontWight"));
    bool bold = false;
    if (weight.typeId() != QMetaType::QString || number(weight)) {
        if (const auto n = number(weight))
            bold = std::trunc(*n) != 0;
    }
    f.bold = bold;
    f.color = color(style->value(QStringLiteral("color")));
    const QString align = text(style->value(QStringLiteral("textAlign")));
    // copyStyleObject stores 0 for a key the declaration does not set, which reads back as the
    // text "0", so that counts as unset just like an empty text.
    const bool unsetAlign = align.isEmpty() || align == QLatin1String("0");
    f.align = unsetAlign ? QStringLiteral("center") : align;
    return f;
}

} // namespace zorv
