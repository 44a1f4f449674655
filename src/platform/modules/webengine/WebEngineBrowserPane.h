#pragma once

#include "platform/webview/WebEnginePane.h"

#include <QGraphicsView>
#include <QObject>
#include <QPointer>
#include <QWebEngineView>

namespace zorv {

class WebEnginePage;

// A Qt WebEngine view lying over the stage's view, on a profile of its own
// that is off the record (cookies, cache and storage stay in memory and go
// with it), with no access to local files.
class WebEngineBrowserPane : public QObject, public WebEnginePane {
    Q_OBJECT
public:
    explicit WebEngineBrowserPane(Listener* listener);
    ~WebEngineBrowserPane() override;

    void place(QGraphicsView* view, const QRectF& rect) override;
    void load(const QUrl& url) override;
    QString location() const override;
    QWidget* widget() const override { return m_widget; }
    void release() override;

    // The page asks before its main frame moves.
    bool allowNavigation(const QString& location);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void prepareEngine();
    void layOut();

    Listener* m_listener;
    QPointer<QGraphicsView> m_view;
    QRectF m_rect;
    QPointer<QWebEngineView> m_widget;
    QPointer<WebEnginePage> m_page;
};

} // namespace zorv
