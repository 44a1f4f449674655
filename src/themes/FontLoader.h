#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace zorv {

// Loads the font modules a theme names and registers their fonts with the
// text renderer. A request is an ordered list of records whose "fFileName"
// names a family with an entry in ZorvModel's font table; the families are
// loaded one after the other, and "fontLoadComplete" is dispatched on the
// loader once every one has been registered or has failed. A family that is
// not in the family table, or whose stem is not letters and digits, fails
// without being turned into a path. A new request replaces one still running.
class FontLoader : public QObject {
    Q_OBJECT
    struct Lock {};

public:
    static const QString MODULE_EXTENSION; // ".zfont"

    static FontLoader& instance();
    explicit FontLoader(Lock);

    void loadFonts(const QVariantList& request);

    // Each family of the last finished request and whether it was registered.
    QMap<QString, bool> lastResults() const { return m_lastResults; }
    // The module file of a family stem, under assets/fonts of the app folder.
    static QString modulePath(const QString& stem);

private:
    void loadNext(int generation);
    bool loadOne(const QString& family);
    void handled(int generation);

    QVariantList m_request;
    int m_handled = 0;
    int m_wanted = 0;
    int m_generation = 0;
    QMap<QString, bool> m_results;
    QMap<QString, bool> m_lastResults;
    QHash<QString, int> m_registered; // family -> application font id
};

} // namespace zorv
