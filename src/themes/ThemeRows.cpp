#include "themes/ThemeRows.h"

#include "themes/ThemeEntry.h"
#include "themes/ThemeList.h"

#include <QSet>

namespace zorv {

namespace {
const QString kTheme = QStringLiteral("theme");
const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");

QDomElement themesOfCatalogue(const QDomElement& catalogue) {
    if (catalogue.isNull())
        return {};
    return catalogue.tagName() == QLatin1String("themes") ? catalogue
                                                          : catalogue.firstChildElement();
}
} // namespace

bool ThemeRows::isPurchased(const QDomElement& entry) {
    return entry.attribute(QStringLiteral("purchased")) == QLatin1String("true");
}

QDomElement ThemeRows::copy(const QDomElement& entry) {
    QDomElement e = m_document.importNode(entry, true).toElement();
    m_document.documentElement().appendChild(e);
    return e;
}

QList<ThemeRows::Row> ThemeRows::copyCategories(const QDomElement& themes) {
    QList<Row> rows;
    for (QDomElement c = themes.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (c.attribute(kName) == ThemeList::PURCHASED_CATEGORY)
            continue;
        Row row{c.attribute(kName), {}};
        for (QDomElement e = c.firstChildElement(kTheme); !e.isNull();
             e = e.nextSiblingElement(kTheme)) {
            if (ThemeEntry::isValidModuleName(e.attribute(QStringLiteral("module"))))
                row.entries.append(copy(e));
        }
        rows.append(row);
    }
    return rows;
}

void ThemeRows::build(const QDomElement& installed, const QDomElement& catalogue) {
    m_document = QDomDocument();
    m_document.appendChild(m_document.createElement(QStringLiteral("rows")));
    m_rows.clear();
    if (installed.isNull())
        return;
    const QDomElement mine = installed.firstChildElement();
    const QDomElement themes = themesOfCatalogue(catalogue);
    if (themes.isNull()) {
        Row row{mine.attribute(kName), {}};
        for (QDomElement e = mine.firstChildElement(kTheme); !e.isNull();
             e = e.nextSiblingElement(kTheme)) {
            if (ThemeEntry::isValidModuleName(e.attribute(QStringLiteral("module"))))
                row.entries.append(copy(e));
        }
        m_rows.append(row);
        return;
    }

    QList<Row> categories = copyCategories(themes);
    for (Row& row : categories) {
        for (QDomElement own = mine.firstChildElement(kTheme); !own.isNull();
             own = own.nextSiblingElement(kTheme)) {
            const QString id = own.attribute(kId);
            bool first = true;
            for (qsizetype i = 0; i < row.entries.size();) {
                if (row.entries[i].attribute(kId) != id) {
                    ++i;
                    continue;
                }
                if (first) {
                    row.entries[i].setAttribute(QStringLiteral("purchased"),
                                                QStringLiteral("true"));
                    first = false;
                    ++i;
                } else {
                    row.entries.removeAt(i);
                }
            }
        }
    }
    Row all{ALL, {}};
    Row my{ThemeList::MY_THEMES, {}};
    for (const Row& row : categories) {
        for (const QDomElement& e : row.entries) {
            all.entries.append(copy(e));
            my.entries.append(copy(e));
        }
    }
    m_rows.append(all);
    m_rows.append(my);
    m_rows.append(categories);
}

QList<QDomElement> ThemeRows::search(const QDomElement& installed, const QDomElement& catalogue,
                                     const QString& text) {
    m_document = QDomDocument();
    m_document.appendChild(m_document.createElement(QStringLiteral("rows")));
    m_rows.clear();
    QDomElement themes = themesOfCatalogue(catalogue);
    if (themes.isNull())
        themes = installed;
    QList<QDomElement> found;
    QSet<QString> ids;
    for (const Row& row : copyCategories(themes)) {
        for (const QDomElement& e : row.entries) {
            // A theme the server lists more than once is one tile.
            if (e.hasAttribute(kId) && ids.contains(e.attribute(kId)))
                continue;
            if (e.attribute(kName).contains(text, Qt::CaseInsensitive) ||
                e.attribute(QStringLiteral("description")).contains(text, Qt::CaseInsensitive)) {
                found.append(e);
                ids.insert(e.attribute(kId));
            }
        }
    }
    return found;
}

QList<QDomElement> ThemeRows::ordered(const QList<QDomElement>& entries,
                                      const QString& currentModule) {
    QList<QDomElement> current, installed, others;
    for (const QDomElement& e : entries) {
        if (!currentModule.isEmpty() && e.attribute(QStringLiteral("module")) == currentModule)
            current.append(e);
        else if (isPurchased(e))
            installed.append(e);
        else
            others.append(e);
    }
    return current + installed + others;
}

} // namespace zorv
