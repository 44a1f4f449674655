/*
 * Turns session starts and events into JSON objects and posts each one through the shared HTTP
 * client. The public calls fill in only their own fields; post() adds the common ones and sends.
 * startSession() has to come first, because the session id it makes is what opens post().
 */
#include "platform/analytics/HttpAnalytics.h"

#include "platform/PlatformLog.h"
#include "platform/net/HttpClient.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace zorv {

HttpAnalytics::HttpAnalytics(const QUrl& service, const QString& osText)
    : m_service(service), m_os(osText) {}

HttpAnalytics::~HttpAnalytics() = default;

void HttpAnalytics::startSession() {
    // Set before post(), which drops records without an id. A second call replaces the id, so
    // later records belong to the new session.
    m_session = QUuid::createUuid().toString(QUuid::WithoutBraces);
    post({{QStringLiteral("kind"), QStringLiteral("session")}});
}

void HttpAnalytics::logEvent(const QString& name, const QVariantMap& params, bool timed) {
    post({{QStringLiteral("kind"), QStringLiteral("event")},
          {QStringLiteral("name"), name},
          {QStringLiteral("params"), params},
          {QStringLiteral("timed"), timed}});
}

void HttpAnalytics::endTimedEvent(const QString& name) {
    post({{QStringLiteral("kind"), QStringLiteral("end")}, {QStringLiteral("name"), name}});
}

void HttpAnalytics::post(const QVariantMap& record) {
    if (m_session.isEmpty() || !isSupported())
        return;
    QVariantMap body = record;
    // insert() overwrites, so these fields win over equal names in the record; event parameters
    // sit nested under "params" and cannot clash.
    body.insert(QStringLiteral("key"), keyFor(m_os));
    body.insert(QStringLiteral("version"), m_version);
    body.insert(QStringLiteral("session"), m_session);
    body.insert(QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch());
    if (m_debug)
        qCDebug(lcPlatform).noquote()
            << "analytics:" << body.value(QStringLiteral("kind")).toString()
            << body.value(QStringLiteral("name")).toString();
    const QByteArray json =
        QJsonDocument(QJsonObject::fromVariantMap(body)).toJson(QJsonDocument::Compact);
    HttpClient::instance().postBody(
        m_service, json, "application/json", [](const Result<HttpReply>&) {}, &m_context);
}

} // namespace zorv
