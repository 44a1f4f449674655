#pragma once

#include "themes/ThemeEntry.h"

#include <QDomDocument>
#include <QList>
#include <QString>

namespace zorv {

// The installed theme list "ThemeList.xml" or the server's theme catalogue:
// categories (every child of the `themes` element, whatever its name) holding
// theme entries in display order. Entries whose module is not a plain name
// are refused and listed apart; they never become folder names.
class ThemeList {
public:
    static const QString FILE_NAME;          // "ThemeList.xml"
    static const QString MY_THEMES;          // "My Themes"
    static const QString PURCHASED_CATEGORY; // "Purchased"

    struct Category {
        QString elementName; // "c1", ...
        QString name;
        QList<ThemeEntry> entries;
    };

    // The root is `themes`, or (the catalogue reply) its first child is.
    static ThemeList parse(const QByteArray& data);
    static ThemeList parseFile(const QString& path);
    static ThemeList fromElement(const QDomElement& themesOrReplyRoot);

    // The first entry of any category with that module, or that id.
    std::optional<ThemeEntry> findByModule(const QString& module) const;
    std::optional<ThemeEntry> findById(const QString& id) const;

    QString error;
    bool ok() const { return error.isEmpty(); }
    QDomDocument document;
    QList<Category> categories;
    QList<QDomElement> refused;
};

} // namespace zorv
