#pragma once

#include <QByteArray>
#include <QDomElement>
#include <QString>
#include <QVariantMap>

namespace zorv {

struct HttpReply;
template <typename T> class Result;

// Turns a document server answer into the result object every server call
// reports: `result` ("Success" or "Fault"), for failures `type` and `message`,
// and `xmlResult` (the reply's root element, UIEvent::element) whenever the
// reply parsed.
class ValidateResponse {
public:
    inline static const QString STR_SERVER_FAILURE = QStringLiteral("serverFailure");
    inline static const QString STR_SESSION_TIME_OUT = QStringLiteral("sessionTimeOut");
    inline static const QString STR_DUPLICATE_LOGIN = QStringLiteral("duplicateLogin");
    inline static const QString STR_CONSTRAINT_VIOLATION = QStringLiteral("constraintViolation");
    inline static const QString STR_INTERNET_FAILURE = QStringLiteral("internetConnectionFailure");

    // Field names of the result object.
    inline static const QString KEY_RESULT = QStringLiteral("result");
    inline static const QString KEY_TYPE = QStringLiteral("type");
    inline static const QString KEY_MESSAGE = QStringLiteral("message");
    inline static const QString KEY_XML_RESULT = QStringLiteral("xmlResult");
    inline static const QString KEY_STR_RESULT = QStringLiteral("strResult");

    // The reply rules, applied to the body of a completed answer.
    static QVariantMap isResponseStatusOK(const QByteArray& body);
    // A request that ended without an answer: the kind follows whether the
    // app believes it is online (ManageModel::isNetStatus).
    static QVariantMap transportFailure();
    static QVariantMap transportFailure(bool online);
    // The reply rules for an HTTP answer: an answer whose HTTP status is not
    // 2xx is never a success.
    static QVariantMap fromHttpResult(const Result<HttpReply>& http);

    static bool isSuccess(const QVariantMap& result);
    static QDomElement xmlResult(const QVariantMap& result);
    static QVariantMap fault(const QString& type, const QString& message);
};

} // namespace zorv
