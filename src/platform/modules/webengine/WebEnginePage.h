#pragma once

#include <QPointer>
#include <QWebEnginePage>

namespace zorv {

class WebEngineBrowserPane;

// The page of the desktop web view: asks its pane before the main frame
// moves, and refuses every address that is not http or https.
class WebEnginePage : public QWebEnginePage {
    Q_OBJECT
public:
    WebEnginePage(QWebEngineProfile* profile, WebEngineBrowserPane* owner, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    QPointer<WebEngineBrowserPane> m_owner;
};

} // namespace zorv
