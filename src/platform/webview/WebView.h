#pragma once

#include "platform/EventName.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QGraphicsScene;

namespace zorv {

// A browser view laid over a region of the stage, the way a native web view
// lies over a phone app. It reports as Events on itself, each with
// `location` (the address as text):
// - LOCATION_CHANGING before the main frame goes to a new address
//   (cancelable: preventing it keeps the page where it is),
// - LOCATION_CHANGE once the main frame shows a new address,
// - COMPLETE when a page has finished loading,
// - ERROR when a page failed to load (`message`).
// After close() it reports nothing more and is gone from the screen; it is
// closed when destroyed. It never opens local files.
class WebView : public QObject, private EventNameTable {
    Q_OBJECT
public:
    inline static const EventName LOCATION_CHANGING = name(u"locationChanging");
    inline static const EventName LOCATION_CHANGE = name(u"locationChange");
    inline static const EventName COMPLETE = name(u"complete");
    inline static const EventName ERROR = name(u"error");
    inline static const QString KEY_LOCATION = QStringLiteral("location");
    inline static const QString KEY_MESSAGE = QStringLiteral("message");

    using Factory = std::function<std::unique_ptr<WebView>()>;

    ~WebView() override;

    // True when this build (or a test) can make a web view.
    static bool isSupported();
    // A new web view, or none where no browser engine is available.
    static std::unique_ptr<WebView> create();
    // Tests put in their own views; an empty factory restores the build's own.
    static void setFactory(Factory factory);
    // Tests play a device without a browser engine.
    static void setUnsupported(bool unsupported);

    // The region it covers, in the stage's coordinates.
    virtual void setViewPort(QGraphicsScene* stage, const QRectF& rect) = 0;
    // Loads an http or https address; any other address is refused with ERROR.
    virtual void loadURL(const QUrl& url) = 0;
    virtual QString location() const = 0;

    void close();
    bool isClosed() const { return m_closed; }

    // The addresses a web view may show at all: https, or http on loopback.
    static bool isWebAddress(const QUrl& url);

protected:
    // The backend's own part of close(): off the screen, no more loading.
    virtual void release() = 0;

    // Reports, unless closed. notifyChanging answers whether the change may go on.
    bool notifyChanging(const QString& location);
    void notifyChanged(const QString& location);
    void notifyComplete();
    void notifyError(const QString& message);

private:
    bool m_closed = false;
};

} // namespace zorv
