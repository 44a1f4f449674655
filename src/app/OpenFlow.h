#pragma once

#include "platform/Result.h"

#include <QDomDocument>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace zorv {

class Event;
class Zorv;

// A new or an opened presentation, from the document list's request (or a
// file the system handed over) to the editor or the presenting screen: the
// store opens the package into the working folder, the flow puts its content
// and manifest into ZorvModel; a failed open returns to the document list
// with the notice that says why.
class OpenFlow : public QObject {
    Q_OBJECT
public:
    inline static const QString KEY_CONTENT = QStringLiteral("/content.xml");
    inline static const QString KEY_MANIFEST = QStringLiteral("/META-INF/manifest.xml");

    explicit OpenFlow(Zorv& shell);
    ~OpenFlow() override;

    // "openDocFromDocList" {type, newDoc}: the overlay "Opening...", then the open.
    void request(Event& e);
    void open(bool newDoc);
    // Exactly one listener for the store's "docXMLLoaded", in place before
    // the store is asked (it may answer within the call).
    void listenForOpen();
    bool isListening() const { return m_listening; }

    // The presentation has a server id (not empty, absent or "null").
    static bool hasServerId();

private:
    // The package's content and manifest (empty when it has none), parsed.
    struct OpenedTexts {
        QDomDocument content;
        QDomDocument manifest;
    };

    // The store's answer, step by step: a refused or failed open goes back
    // to the list saying why; otherwise the content is taken and shown.
    void onLoaded(Event& e);
    // False for an answer that refused or failed the open, once it went back.
    bool accepted(const QVariantMap& data);
    static Result<OpenedTexts> parseTexts(const QVariantMap& texts);
    void noticeWhichCopy(const QVariantMap& data);
    void take(const OpenedTexts& texts);
    void showOpened();
    void refuse(const QString& error);
    void fail(const QVariantMap& data, const QString& notice);
    void stopListening();

    Zorv& m_shell;
    bool m_listening = false;
};

} // namespace zorv
