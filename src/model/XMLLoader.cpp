/*
 * Fetches XML from disk or over HTTP and reports the outcome as one event per request. loadXML
 * sorts the address with localFile; both routes copy the caller's settings at once and queue a
 * call of answer, which parses the bytes, keeps the tree and dispatches. Several loads may be
 * pending on one loader, and each answer then replaces the kept tree.
 */
#include "model/XMLLoader.h"

#include "model/ManageConstants.h"
#include "model/QZEventConstants.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "platform/net/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace zorv {

namespace {

// The file an address names, or none for a web address; an empty path when
// the address cannot name a file of ours.
std::optional<QString> localFile(const QString& address) {
    // A package path such as "config/config.xml" has no scheme and is not absolute, so it falls
    // through to appFile.
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return std::nullopt;
    if (scheme == QLatin1String("file"))
        return url.toLocalFile();
    if (QDir::isAbsolutePath(address))
        return address;
    return Paths::instance().appFile(address);
}

} // namespace

XMLLoader::XMLLoader(QObject* parent) : QObject(parent) {}

void XMLLoader::loadXML(const QString& address) {
    // No value means a web address; an empty path is still a local file and ends as a fault below.
    if (const auto file = localFile(address)) {
        QFile in(*file);
        if (file->isEmpty() || !in.open(QIODevice::ReadOnly)) {
            answerLater({}, false);
            return;
        }
        answerLater(in.readAll(), true);
        return;
    }

    // Web addresses go through the run's HTTP client, which refuses plain http
    // to hosts other than loopback.
    const QString tag = type;
    // Copied now, like the tag, so that changing the loader's fields before the reply comes does
    // not affect this request.
    const bool ignoreWhiteSpace = isIgnoreWhiteSpace;
    HttpOptions options;
    options.timeoutMs = transferTimeoutMs;
    HttpClient::instance().get(
        QUrl(address),
        [this, tag, ignoreWhiteSpace](const Result<HttpReply>& result) {
            // Queued again: the client may answer a refused address at once.
            const QByteArray body = result.ok() ? result.value().body : QByteArray();
            // Taken out of the result here because the queued call runs after this callback has
            // returned, when the reference may no longer be valid.
            const bool ok = result.ok();
            QMetaObject::invokeMethod(
                this, [=, this] { answer(body, ok, tag, ignoreWhiteSpace); }, Qt::QueuedConnection);
        },
        this, options);
}

// Queues the answer so that the caller can still connect its listener after loadXML returns. With
// the loader as context object, Qt drops the call if the loader is destroyed first.
void XMLLoader::answerLater(const QByteArray& data, bool loaded) {
    const QString tag = type;
    const bool ignoreWhiteSpace = isIgnoreWhiteSpace;
    QMetaObject::invokeMethod(
        this,
        [this, data, loaded, tag, ignoreWhiteSpace] {
            answer(data, loaded, tag, ignoreWhiteSpace);
        },
        Qt::QueuedConnection);
}

void XMLLoader::answer(const QByteArray& data, bool loaded, const QString& tag,
                       bool ignoreWhiteSpace) {
    QVariantMap record;
    // An unset tag travels as an invalid QVariant, whereas an empty but non-null one stays a
    // string.
    record.insert(QStringLiteral("type"), tag.isNull() ? QVariant() : QVariant(tag));
    QVariant xml;
    bool success = false;
    if (loaded) {
        const Result<QDomDocument> parsed = Xml::parse(data, ignoreWhiteSpace);
        // A document without a root element counts as a fault, even when parsing reported no
        // error.
        if (parsed.ok() && !parsed.value().documentElement().isNull()) {
            // Must be kept before the event goes out, because listeners get only the root element.
            // A fault leaves the previous tree in place.
            m_document = parsed.value();
            xml = UIEvent::element(parsed.value().documentElement());
            success = true;
        }
    }
    record.insert(QStringLiteral("result"),
                  success ? ManageConstants::STR_SUCCESS : ManageConstants::STR_FAULT);
    record.insert(QStringLiteral("xmlData"), xml);
    UIEvent event(QZEventConstants::EVENT_XML_LOAD_COMPLETE, false, false, record);
    EventDispatcher::instance().dispatchEvent(this, event);
}

} // namespace zorv
