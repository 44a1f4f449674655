#pragma once

#include <QDomDocument>
#include <QObject>
#include <QString>

namespace zorv {

// Loads one XML file or address and answers with the event "xmlLoaded"
// (QZEventConstants::EVENT_XML_LOAD_COMPLETE), data: `result` ("Success" or
// "Fault"), `xmlData` (the root element, UIEvent::element, or none) and
// `type`. The address is a path of the app package ("config/config.xml"), an
// absolute file path, a file: URL, or an http(s) address (plain http only to
// loopback). Exactly one answer follows each loadXML, always later from the
// event loop, never from inside loadXML; a missing file, a failed transfer and
// text that is not XML all answer "Fault". The answer's tree lives at least
// until the next answer of the same loader or its destruction.
class XMLLoader : public QObject {
    Q_OBJECT
public:
    explicit XMLLoader(QObject* parent = nullptr);

    // A tag the caller may set; it comes back in the answer.
    QString type;
    // Trim text nodes and drop those made only of white space.
    bool isIgnoreWhiteSpace = true;

    void loadXML(const QString& address);

    // Transfer timeout for web addresses, in ms.
    inline static int transferTimeoutMs = 30000;

private:
    // Keeps the last answer's tree alive as long as the loader.
    QDomDocument m_document;
    void answerLater(const QByteArray& data, bool loaded);
    void answer(const QByteArray& data, bool loaded, const QString& tag, bool ignoreWhiteSpace);
};

} // namespace zorv
