#pragma once

#include "platform/net/UrlEncoding.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace zorv {

class HttpRequest;

// One request to the document server with an XML answer: POST to the full
// address (base address + endpoint + query, values encoded by the caller, see
// address()) with optional form fields; the answer arrives later as one
// bubbling "result" UIEvent on this controller whose data is the result object
// (ValidateResponse). A controller carries one request at a time; after its
// answer it can send again. Handlers that drop the controller use deleteLater.
class DataController : public QObject {
    Q_OBJECT
public:
    using FormFields = QList<QPair<QString, QVariant>>;

    inline static const QString RESULT_TYPE_XML = QStringLiteral("xml");
    // The body as text, or as bytes, in `strResult`; no reply rules.
    inline static const QString RESULT_TYPE_TEXT = QStringLiteral("text");
    inline static const QString RESULT_TYPE_BINARY = QStringLiteral("binary");

    explicit DataController(QObject* parent = nullptr);
    ~DataController() override;

    // Starts the request and returns at once; a request still in flight on
    // this controller is dropped without an answer.
    void send(const QString& url, const FormFields& fields = {},
              const QString& resultType = RESULT_TYPE_XML);
    // Applies the reply rules to a stored reply (a file) as if it had come
    // from the server; a missing file counts as a transport failure. Reports
    // like send, later from the event loop.
    void sendLocalFile(const QString& path);
    // Drops the request in flight; no "result" follows.
    void cancel();
    bool isBusy() const;

    // ManageModel::appBaseURL + endpoint, with the query fields encoded.
    static QString address(const QString& endpoint, const HttpFields& query = {});
    // A form value as sent: numbers in decimal (no fraction when whole),
    // flags as "true"/"false", XML as its compact text, the rest as text.
    static QString valueText(const QVariant& value);
    // The current time in milliseconds, as the cache-busting fields send it.
    static QString timeStampText();

    // A fresh controller for one request: calls done with the result object
    // once and drops itself. owner (when given) cancels it by its destruction.
    static DataController* request(const QString& url, const FormFields& fields,
                                   std::function<void(const QVariantMap&)> done,
                                   QObject* owner = nullptr);

protected:
    // Hook for subclasses before the event goes out.
    virtual void report(const QVariantMap& result);

private:
    QPointer<HttpRequest> m_request;
    QString m_endpoint; // for trace lines: the path only, never the query
    quint64 m_generation = 0;
};

} // namespace zorv
