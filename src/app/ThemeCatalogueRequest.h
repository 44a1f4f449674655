#pragma once

#include <QObject>
#include <QString>

namespace zorv {

class Zorv;

// The theme catalogue step that ends every road to the document list: when
// online, POST "getThemes.do" (with `userId` while signed in) and take the
// reply's root as ZorvModel::xmlInnAppOnlineThemes; then the document list,
// the themes screen rebuilt and the localisation refreshed. A failed request
// (the HTTP client's transfer time-out included) or a reply that is not XML
// keeps the earlier catalogue and still shows the document list.
class ThemeCatalogueRequest : public QObject {
    Q_OBJECT
public:
    inline static const QString STR_URL_GET_THEMES = QStringLiteral("getThemes.do");

    explicit ThemeCatalogueRequest(Zorv& shell);

    void load();
    bool isRunning() const { return m_running; }

private:
    void finish(bool rebuildThemes);

    Zorv& m_shell;
    bool m_running = false;
};

} // namespace zorv
