#pragma once

#include "platform/Result.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace zorv {

// The app's style sheet: named declarations (selector -> key -> value).
// The sheet is a small CSS-like text:
//   .plain14 { fontFamily: ZorvFontFalse; fontSize: 14; color: #333333; }
// Numbers read as numbers, "#rrggbb" and "0x..." as colour numbers, anything
// else as text. A missing key reads 0.
class StyleRegistry {
public:
    static StyleRegistry& instance();

    // Adds the sheet's declarations; a failure says where the sheet stopped
    // making sense (what came before it is kept).
    Result<void> loadFile(const QString& path);
    Result<void> loadText(const QString& text);
    void clear() { m_styles.clear(); }

    QVariant getStyle(const QString& selector, const QString& key) const;
    void setStyle(const QString& selector, const QString& key, const QVariant& value);
    bool hasDeclaration(const QString& selector) const { return m_styles.contains(selector); }
    QVariantMap declaration(const QString& selector) const { return m_styles.value(selector); }
    QStringList selectors() const { return m_styles.keys(); }

    static QVariant parseValue(const QString& text);

private:
    StyleRegistry() = default;
    QHash<QString, QVariantMap> m_styles;
};

} // namespace zorv
