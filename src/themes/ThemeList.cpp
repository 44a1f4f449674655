/*
 * Turns theme XML into categories of theme entries and looks entries up in the result. parseFile
 * reads bytes and passes them to parse, which builds the tree and lets fromElement walk it; a
 * failure at any of these steps comes back as an object with error set, so callers check ok()
 * first. The two finders then scan the categories in document order and return a copy of the
 * entry.
 */
#include "themes/ThemeList.h"

#include "platform/Xml.h"

#include <QFile>

namespace zorv {

const QString ThemeList::FILE_NAME = QStringLiteral("ThemeList.xml");
const QString ThemeList::MY_THEMES = QStringLiteral("My Themes");
const QString ThemeList::PURCHASED_CATEGORY = QStringLiteral("Purchased");

ThemeList ThemeList::parse(const QByteArray& data) {
    const auto parsed = Xml::parse(data, true);
    if (!parsed.ok()) {
        ThemeList l;
        l.error = parsed.error();
        return l;
    }
    ThemeList l = fromElement(parsed.value().documentElement());
    // Set after the walk, so even a list refused for lacking a themes element carries its tree.
    l.document = parsed.value();
    return l;
}

ThemeList ThemeList::parseFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ThemeList l;
        l.error = f.errorString();
        return l;
    }
    return parse(f.readAll());
}

ThemeList ThemeList::fromElement(const QDomElement& root) {
    ThemeList l;
    QDomElement themes = root;
    if (themes.tagName() != QLatin1String("themes"))
        themes = root.firstChildElement();
    // A null root also ends here, since its tag name is empty and it has no child.
    if (themes.isNull() || themes.tagName() != QLatin1String("themes")) {
        l.error = QStringLiteral("no themes element");
        return l;
    }
    for (const QDomElement& c : Xml::children(themes)) {
        Category cat;
        cat.elementName = c.tagName();
        cat.name = c.attribute(QStringLiteral("name"));
        for (const QDomElement& t : Xml::children(c, QStringLiteral("theme"))) {
            // An entry that ThemeEntry turns down is kept as raw XML in refused, while its
            // category is still listed, even if that leaves it empty.
            if (auto e = ThemeEntry::fromElement(t))
                cat.entries << *e;
            else
                l.refused << t;
        }
        l.categories << cat;
    }
    return l;
}

std::optional<ThemeEntry> ThemeList::findByModule(const QString& module) const {
    for (const auto& c : categories) {
        for (const auto& e : c.entries) {
            if (e.module == module)
                return e;
        }
    }
    return std::nullopt;
}

std::optional<ThemeEntry> ThemeList::findById(const QString& id) const {
    for (const auto& c : categories) {
        for (const auto& e : c.entries) {
            if (e.id == id)
                return e;
        }
    }
    return std::nullopt;
}

} // namespace zorv
