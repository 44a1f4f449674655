/*
 * Posts forms to the server and turns each outcome, whether reply, failure or stored file, into a
 * result map for report(), which by default dispatches it as an event on this object. send() and
 * sendLocalFile() both begin with cancel(), so a newer call replaces the older one. Network
 * requests are dropped by aborting them, queued local answers by a generation number. request()
 * wraps all this in a controller that removes itself after its answer.
 */
#include "store/server/DataController.h"

#include "model/ManageConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/TimeStamp.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/Xml.h"
#include "platform/net/HttpClient.h"
#include "store/StoreLog.h"
#include "store/server/SessionConstants.h"
#include "store/server/ValidateResponse.h"

#include <QDomNode>
#include <QFile>
#include <QUrl>
#include <cmath>

namespace zorv {

DataController::DataController(QObject* parent) : QObject(parent) {}

// The request's callback captures this object, so a request in flight is aborted before the object
// goes away.
DataController::~DataController() {
    cancel();
}

// The base is read on each call, so addresses built earlier do not follow a later change of it.
QString DataController::address(const QString& endpoint, const HttpFields& query) {
    return UrlEncoding::withQuery(ManageModel::instance().appBaseURL + endpoint, query);
}

QString DataController::timeStampText() {
    return QString::number(static_cast<qint64>(TimeStamp::getTimeStamp()));
}

QString DataController::valueText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    // Handled first because QVariant has no text conversion for a QDomElement; toString() would
    // give an empty string.
    if (value.metaType() == QMetaType::fromType<QDomElement>())
        return Xml::toCompactString(value.value<QDomElement>());
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // The bound lies just below 2^53, up to which a double holds every whole number exactly,
        // so the cast loses nothing. 3.0 becomes "3"; 0.1 takes the 17-digit path and becomes
        // "0.10000000000000001", which reads back as the same double.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 17);
    }
    default:
        return value.toString();
    }
}

bool DataController::isBusy() const {
    return !m_request.isNull();
}

void DataController::cancel() {
    // Raised even when no request is in flight, since an answer queued by sendLocalFile() has no
    // request object to abort.
    ++m_generation;
    if (m_request) {
        m_request->abort();
        m_request = nullptr;
    }
}

void DataController::send(const QString& url, const FormFields& fields, const QString& resultType) {
    cancel();
    const QUrl target = QUrl(url, QUrl::TolerantMode);
    m_endpoint = target.path();

    HttpFields form;
    form.reserve(fields.size());
    for (const auto& f : fields)
        form.append({f.first, valueText(f.second)});

    m_request = HttpClient::instance().postForm(
        target, form,
        [this, resultType](const Result<HttpReply>& http) {
            // Cleared before report(), whose listeners may call send() again. Clearing it
            // afterwards would lose the pointer to the request they had just started.
            m_request = nullptr;
            QVariantMap result;
            if (!http.hasValue()) {
                qCDebug(lcStore).noquote()
                    << "server request failed:" << m_endpoint << "-" << http.error();
                result = ValidateResponse::transportFailure();
            } else if (resultType == RESULT_TYPE_TEXT || resultType == RESULT_TYPE_BINARY) {
                // A result can hold a reply and still not be ok(). Text and binary requests report
                // that as a server failure, while the XML path leaves the decision to
                // fromHttpResult().
                if (http.ok()) {
                    result.insert(ValidateResponse::KEY_RESULT, ManageConstants::STR_SUCCESS);
                    result.insert(ValidateResponse::KEY_STR_RESULT,
                                  resultType == RESULT_TYPE_TEXT
                                      ? QVariant(QString::fromUtf8(http.value().body))
                                      : QVariant(http.value().body));
                } else {
                    result =
                        ValidateResponse::fault(ValidateResponse::STR_SERVER_FAILURE,
                                                SessionConstants::STR_MSG_CHECK_SERVER_CONNECTION);
                }
            } else {
                result = ValidateResponse::fromHttpResult(http);
            }
            report(result);
        },
        this);
}

void DataController::sendLocalFile(const QString& path) {
    cancel();
    m_endpoint = path.section(QLatin1Char('/'), -1);
    QVariantMap result;
    QFile file(path);
    // The file is read during the call and only the report is deferred, so later changes to the
    // file do not affect the answer.
    if (file.open(QIODevice::ReadOnly))
        result = ValidateResponse::isResponseStatusOK(file.readAll());
    else
        result = ValidateResponse::transportFailure();
    // Answers like a request: later, from the event loop.
    const quint64 generation = m_generation;
    // The number is captured after cancel() has raised it, say to 5. Another send() or cancel()
    // before the event loop runs makes it 6, and the stale answer is not reported. Destroying the
    // controller also drops the queued call.
    QMetaObject::invokeMethod(
        this,
        [this, result, generation] {
            if (generation == m_generation)
                report(result);
        },
        Qt::QueuedConnection);
}

void DataController::report(const QVariantMap& result) {
    UIEvent event(QZEventConstants::EVENT_REQ_RESULT, true, false, result);
    EventDispatcher::instance().dispatchEvent(this, event);
}

// The listener is in place before send(), and the returned pointer must not be used once the
// answer has been handled. Cancelling the controller means no answer, and so no self-deletion
// either: it then lives until its owner or the caller deletes it.
DataController* DataController::request(const QString& url, const FormFields& fields,
                                        std::function<void(const QVariantMap&)> done,
                                        QObject* owner) {
    auto* controller = new DataController(owner);
    EventDispatcher::instance().addEventListener(
        controller, QZEventConstants::EVENT_REQ_RESULT, controller, QStringLiteral("request"),
        [controller, done = std::move(done)](Event& e) {
            EventDispatcher::instance().removeAllListenersOf(controller);
            // Deferred because this code runs inside the controller's own report(), which must
            // still return.
            controller->deleteLater();
            if (done)
                done(e.data);
        });
    controller->send(url, fields);
    return controller;
}

} // namespace zorv
