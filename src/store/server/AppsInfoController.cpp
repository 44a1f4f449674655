/*
 * Fetches the server's start-up information and stores it in ManageModel. init() listens for this
 * object's own result event and sends the request; resultHandler() applies a successful reply and
 * reports completion whether or not the request succeeded. The model is updated before that
 * report, so a listener that builds addresses through DataController::address() already gets the
 * new base.
 */
#include "store/server/AppsInfoController.h"

#include "model/ManageConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/Xml.h"
#include "platform/net/HttpClient.h"
#include "store/StoreLog.h"
#include "store/server/ValidateResponse.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>

namespace zorv {

AppsInfoController& AppsInfoController::instance() {
    // The application object owns the controller. The QPointer turns null when the controller is
    // destroyed, so a later call creates a new one instead of returning a dangling reference.
    static QPointer<AppsInfoController> controller;
    if (!controller) {
        controller = new AppsInfoController(Lock{});
        controller->setParent(QCoreApplication::instance());
    }
    return *controller;
}

void AppsInfoController::init() {
    auto& d = EventDispatcher::instance();
    d.addEventListener(this, QZEventConstants::EVENT_REQ_RESULT, this,
                       &AppsInfoController::resultHandler);
    send(address(ManageConstants::STR_URL_APPS_INFO));
}

void AppsInfoController::resultHandler(UIEvent& event) {
    // The listener lasts for one answer; init() registers it again for each request.
    EventDispatcher::instance().removeEventListener(this, QZEventConstants::EVENT_REQ_RESULT, this,
                                                    &AppsInfoController::resultHandler);
    QVariantMap data;
    if (ValidateResponse::isSuccess(event.data)) {
        const QDomElement appsinfo =
            Xml::child(ValidateResponse::xmlResult(event.data), QStringLiteral("appsinfo"));
        populateAppsInfo(appsinfo);
        if (!appsinfo.isNull())
            data.insert(QStringLiteral("xmlAppInfo"), UIEvent::element(appsinfo));
    }
    UIEvent complete(QZEventConstants::EVENT_APPS_INFO_COMPLETE, false, false, data);
    EventDispatcher::instance().dispatchEvent(this, complete);
}

bool AppsInfoController::isAcceptedBaseAddress(const QString& url) {
    // Strict parsing rejects a malformed address instead of repairing it. A query or fragment is
    // refused because endpoints are appended as text: after a base ending in "?x=1" the endpoint
    // would become part of the query.
    const QUrl parsed(url, QUrl::StrictMode);
    return HttpClient::isAllowedAddress(parsed).ok() && parsed.query().isEmpty() &&
           parsed.fragment().isEmpty() && parsed.userInfo().isEmpty();
}

void AppsInfoController::populateAppsInfo(const QDomElement& appsinfo) {
    auto& model = ManageModel::instance();
    // Assigned even when `jsid` is missing, which leaves the session id empty. The base address,
    // in contrast, keeps its old value unless an acceptable one arrives.
    model.strSessionId =
        Xml::child(appsinfo, QStringLiteral("apps")).attribute(QStringLiteral("jsid"));

    const QDomElement base = Xml::child(Xml::child(appsinfo, QStringLiteral("serverinfo")),
                                        QStringLiteral("base-server"));
    if (base.isNull())
        return;
    QString url = base.attribute(QStringLiteral("url")).trimmed();
    if (!isAcceptedBaseAddress(url)) {
        // Requests carry the pass and the session: never to a plain address.
        qCDebug(lcStore).noquote()
            << "apps info: base address refused:" << HttpClient::traceText(QUrl(url));
        return;
    }
    // address() joins base and endpoint without a separator: "/app" and "info" would become
    // "/appinfo".
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    model.appBaseURL = url;
}

} // namespace zorv
