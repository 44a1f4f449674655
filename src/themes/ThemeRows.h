#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

namespace zorv {

// The rows of the themes screen's category list and the lists it shows,
// built from the installed list (root `themes`) and the server's catalogue
// (a reply root whose first child is `themes`; may be null). Every row holds
// its own copies of its entries, kept alive by this object, so a mark written
// into one row's entry stays there. Entries whose module is not a plain name
// of letters and digits never reach a row: a module becomes a folder name.
class ThemeRows {
public:
    struct Row {
        QString name;
        QList<QDomElement> entries;
    };

    inline static const QString ALL = QStringLiteral("All");

    // One row (the installed category) without a catalogue; else "All" (the
    // catalogue's entries and the installed themes it does not list), "My
    // Themes" (the installed themes) and one row per catalogue category,
    // "Purchased" left out. An entry whose id is installed counts as installed.
    void build(const QDomElement& installed, const QDomElement& catalogue);
    // Entries of the catalogue (else the installed list) and installed themes
    // whose name or description holds the text, letters compared without
    // regard to case; an entry whose id is installed counts as installed.
    QList<QDomElement> search(const QDomElement& installed, const QDomElement& catalogue,
                              const QString& text);

    const QList<Row>& rows() const { return m_rows; }

    // The presentation's theme first, then the installed, then the rest; the
    // order within each group kept.
    static QList<QDomElement> ordered(const QList<QDomElement>& entries,
                                      const QString& currentModule);
    static bool isPurchased(const QDomElement& entry);

private:
    static QList<QDomElement> installedEntries(const QDomElement& installed);
    void reset();
    QDomElement copy(const QDomElement& entry);
    QDomElement copyInstalled(const QDomElement& entry);
    // The categories of a `themes` element other than "Purchased", copied.
    QList<Row> copyCategories(const QDomElement& themes);

    QDomDocument m_document;
    QList<Row> m_rows;
};

} // namespace zorv
