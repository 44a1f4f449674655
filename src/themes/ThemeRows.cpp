/*
 * Builds the lists of the themes screen by merging the themes on the device with the server's
 * catalogue. build fills one row per category list, search returns a flat list of hits, and
 * ordered sorts a list for display. build and search first call reset and then copy what they take
 * into m_document, so marking a theme as purchased never touches the source trees. Because each
 * call replaces that document, a caller needing rows and hits side by side uses two objects.
 */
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
    // A reply root without child elements also gives a null element, so it is treated like no
    // catalogue at all.
    if (catalogue.isNull())
        return {};
    return catalogue.tagName() == QLatin1String("themes") ? catalogue
                                                          : catalogue.firstChildElement();
}
} // namespace

bool ThemeRows::isPurchased(const QDomElement& entry) {
    // Only the exact text true counts; a missing attribute means not purchased.
    return entry.attribute(QStringLiteral("purchased")) == QLatin1String("true");
}

// Makes a deep copy owned by m_document and hangs it under the root element, which keeps it in the
// tree. reset() must have run before, since it creates that root.
QDomElement ThemeRows::copy(const QDomElement& entry) {
    QDomElement e = m_document.importNode(entry, true).toElement();
    m_document.documentElement().appendChild(e);
    return e;
}

QList<ThemeRows::Row> ThemeRows::copyCategories(const QDomElement& themes) {
    QList<Row> rows;
    for (QDomElement c = themes.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        // Themes found only in this category count as unlisted later on, so an installed one
        // enters the first row from the device's own list.
        if (c.attribute(kName) == ThemeList::PURCHASED_CATEGORY)
            continue;
        Row row{c.attribute(kName), {}};
        for (QDomElement e = c.firstChildElement(kTheme); !e.isNull();
             e = e.nextSiblingElement(kTheme)) {
            if (ThemeEntry::isValidModuleName(e.attribute(QStringLiteral("module"))))
                row.entries.append(copy(e));
        }
        // A category stays as a row even when none of its entries has a valid module.
        rows.append(row);
    }
    return rows;
}

// Reads the first category of the installed list only. The elements returned are the originals, so
// callers copy them before setting a mark.
QList<QDomElement> ThemeRows::installedEntries(const QDomElement& installed) {
    QList<QDomElement> out;
    const QDomElement mine = installed.isNull() ? QDomElement() : installed.firstChildElement();
    for (QDomElement e = mine.firstChildElement(kTheme); !e.isNull();
         e = e.nextSiblingElement(kTheme)) {
        if (ThemeEntry::isValidModuleName(e.attribute(QStringLiteral("module"))))
            out.append(e);
    }
    return out;
}

void ThemeRows::reset() {
    m_document = QDomDocument();
    m_document.appendChild(m_document.createElement(QStringLiteral("rows")));
    m_rows.clear();
}

QDomElement ThemeRows::copyInstalled(const QDomElement& entry) {
    QDomElement e = copy(entry);
    e.setAttribute(QStringLiteral("purchased"), QStringLiteral("true"));
    return e;
}

void ThemeRows::build(const QDomElement& installed, const QDomElement& catalogue) {
    reset();
    // Without an installed list there are no rows, even if a catalogue is at hand.
    if (installed.isNull())
        return;
    const QList<QDomElement> mine = installedEntries(installed);
    const QDomElement themes = themesOfCatalogue(catalogue);
    if (themes.isNull()) {
        Row row{installed.firstChildElement().attribute(kName), {}};
        for (const QDomElement& e : mine)
            row.entries.append(copy(e));
        m_rows.append(row);
        return;
    }

    QList<Row> categories = copyCategories(themes);
    QSet<QString> listed;
    for (Row& row : categories) {
        for (const QDomElement& own : mine) {
            const QString id = own.attribute(kId);
            bool first = true;
            // The first entry with an installed id is marked and later ones in the same row are
            // dropped. With ids 5, 7, 5 and theme 5 installed, the row becomes 5 (purchased), 7.
            // After a removal i stays put, because the next entry has moved into its place.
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
        for (const QDomElement& e : row.entries)
            listed.insert(e.attribute(kId));
    }
    // Every theme on the device is offered, whether the server lists it or not.
    Row all{ALL, {}};
    for (const Row& row : categories)
        for (const QDomElement& e : row.entries)
            all.entries.append(copy(e));
    for (const QDomElement& own : mine)
        if (!listed.contains(own.attribute(kId)))
            all.entries.append(copyInstalled(own));
    Row my{ThemeList::MY_THEMES, {}};
    for (const QDomElement& own : mine)
        my.entries.append(copyInstalled(own));
    // The order matters to the screen, which opens on row 0.
    m_rows.append(all);
    m_rows.append(my);
    m_rows.append(categories);
}

QList<QDomElement> ThemeRows::search(const QDomElement& installed, const QDomElement& catalogue,
                                     const QString& text) {
    reset();
    const QList<QDomElement> mine = installedEntries(installed);
    QSet<QString> installedIds;
    for (const QDomElement& own : mine)
        installedIds.insert(own.attribute(kId));
    QDomElement themes = themesOfCatalogue(catalogue);
    // Without a catalogue the installed list is searched in its place, and the loop at the end
    // adds only what this pass did not find.
    if (themes.isNull())
        themes = installed;
    auto matches = [&text](const QDomElement& e) {
        return e.attribute(kName).contains(text, Qt::CaseInsensitive) ||
               e.attribute(QStringLiteral("description")).contains(text, Qt::CaseInsensitive);
    };
    QList<QDomElement> found;
    QSet<QString> ids;
    for (const Row& row : copyCategories(themes)) {
        // e is a handle to the shared node, so the mark set below lands in the copy that is
        // returned.
        for (QDomElement e : row.entries) {
            // A theme the server lists more than once is one tile.
            if (e.hasAttribute(kId) && ids.contains(e.attribute(kId)))
                continue;
            if (!matches(e))
                continue;
            // Installed is what the device holds, not what the server says of it.
            if (installedIds.contains(e.attribute(kId)))
                e.setAttribute(QStringLiteral("purchased"), QStringLiteral("true"));
            found.append(e);
            ids.insert(e.attribute(kId));
        }
    }
    // ids holds only themes already found, so an installed theme whose catalogue entry did not
    // match can still be found by the name or description stored on the device.
    for (const QDomElement& own : mine)
        if (!ids.contains(own.attribute(kId)) && matches(own)) {
            found.append(copyInstalled(own));
            ids.insert(own.attribute(kId));
        }
    return found;
}

// Being the current theme outranks being purchased. With modules a, b (purchased), c and current
// module c, the result is c, b, a. An empty currentModule puts nothing in front.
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
