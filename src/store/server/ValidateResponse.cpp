/*
 * Sorts the outcome of a request into success or a typed fault, all in one map layout.
 * fromHttpResult() first separates no answer from an answer, then isResponseStatusOK() reads the
 * body, and the HTTP status has the last word on a success. isSuccess() and xmlResult() read the
 * map back for callers.
 */
#include "store/server/ValidateResponse.h"

#include "model/ManageConstants.h"
#include "model/ManageModel.h"
#include "model/UIEvent.h"
#include "platform/Xml.h"
#include "platform/net/HttpReply.h"
#include "store/server/SessionConstants.h"

#include <QDomDocument>

namespace zorv {

QVariantMap ValidateResponse::fault(const QString& type, const QString& message) {
    return {{KEY_RESULT, ManageConstants::STR_FAULT}, {KEY_TYPE, type}, {KEY_MESSAGE, message}};
}

QVariantMap ValidateResponse::isResponseStatusOK(const QByteArray& body) {
    QDomElement root;
    // The character decides whether the body is parsed: a bare OK is a success, while broken
    // markup gives a fault without xmlResult.
    if (!body.contains('<')) {
        // An empty body or bare text carries no element: a success with an
        // empty reply, so endpoints whose answer nobody reads still succeed.
        QDomDocument doc;
        root = doc.createElement(QStringLiteral("reply"));
        doc.appendChild(root);
    } else {
        const auto parsed = Xml::parse(body, true);
        if (!parsed.ok() || parsed.value().documentElement().isNull())
            return fault(STR_SERVER_FAILURE, SessionConstants::STR_MSG_CHECK_SERVER_CONNECTION);
        root = parsed.value().documentElement();
    }

    QVariantMap result;
    const QString status = root.attribute(QStringLiteral("status"));
    if (status == SessionConstants::STR_RESPONSE_STATUS_FAILURE) {
        const QString code = root.attribute(QStringLiteral("code"));
        // Stands unless the code matches below, so an unknown code still gives a typed fault.
        QString type = STR_SERVER_FAILURE;
        if (code == SessionConstants::STR_RESPONSE_CODE_DUPLICATE_LOGIN)
            type = STR_DUPLICATE_LOGIN;
        else if (code == SessionConstants::STR_RESPONSE_CODE_SESSION_TIMEOUT)
            type = STR_SESSION_TIME_OUT;
        result = fault(type, root.attribute(QStringLiteral("msg")));
    } else if (status == SessionConstants::STR_RESPONSE_STATUS_CONSTRAINT_VIOLATION) {
        result = fault(STR_CONSTRAINT_VIOLATION, root.attribute(QStringLiteral("msg")));
    } else {
        // Success is the fallback: a missing or unknown status lands here, even that of a
        // well-formed HTML page, so fromHttpResult() has to check the HTTP status as well.
        result.insert(KEY_RESULT, ManageConstants::STR_SUCCESS);
    }
    // Added to faults as well, so callers can tell a refusal by the server from a fault without a
    // reply.
    result.insert(KEY_XML_RESULT, UIEvent::element(root));
    return result;
}

QVariantMap ValidateResponse::transportFailure() {
    return transportFailure(ManageModel::instance().isNetStatus);
}

QVariantMap ValidateResponse::transportFailure(bool online) {
    return online ? fault(STR_SERVER_FAILURE, SessionConstants::STR_MSG_CHECK_SERVER_CONNECTION)
                  : fault(STR_INTERNET_FAILURE, SessionConstants::STR_MSG_CHECK_CONNECTION);
}

QVariantMap ValidateResponse::fromHttpResult(const Result<HttpReply>& http) {
    if (!http.hasValue())
        return transportFailure();
    // The body is read even under an error status, so a 500 whose reply carries the session
    // timeout code stays sessionTimeOut. A success is turned into a fault, which drops its
    // xmlResult.
    QVariantMap result = isResponseStatusOK(http.value().body);
    // An error page (proxy, servlet container) is not the server's success.
    if (!http.ok() && isSuccess(result))
        result = fault(STR_SERVER_FAILURE, SessionConstants::STR_MSG_CHECK_SERVER_CONNECTION);
    return result;
}

bool ValidateResponse::isSuccess(const QVariantMap& result) {
    // A map without the field reads as an empty string and so counts as a failure.
    return result.value(KEY_RESULT).toString() == ManageConstants::STR_SUCCESS;
}

QDomElement ValidateResponse::xmlResult(const QVariantMap& result) {
    return UIEvent::element(result.value(KEY_XML_RESULT));
}

} // namespace zorv
