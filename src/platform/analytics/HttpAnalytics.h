#pragma once

#include "platform/analytics/AnalyticsClient.h"

#include <QObject>
#include <QUrl>

namespace zorv {

// An analytics client that posts each session start and event as a small
// JSON record to a configured service address through the run's HTTP client
// (https, or loopback). Nothing is retried; a failed post is dropped. Before
// startSession() nothing is sent.
class HttpAnalytics : public AnalyticsClient {
public:
    HttpAnalytics(const QUrl& service, const QString& osText);
    ~HttpAnalytics() override;

    bool isSupported() const override { return m_service.isValid(); }
    void startSession() override;
    void logEvent(const QString& name, const QVariantMap& params = {}, bool timed = false) override;
    void endTimedEvent(const QString& name) override;

    QString sessionId() const { return m_session; }

private:
    void post(const QVariantMap& record);

    QUrl m_service;
    QString m_os;
    QString m_session;
    QObject m_context; // cancels posts in flight when the client goes
};

} // namespace zorv
