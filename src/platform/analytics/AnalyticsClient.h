#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>

namespace zorv {

// The analytics service client: a session, events with parameters and timed
// events. This base client is the one of a device without analytics: it is
// not supported and sends nothing. A configured service replaces it
// (HttpAnalytics); tests use AnalyticsRecorder.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    // The run's client (this base one until another is set).
    static AnalyticsClient& instance();
    static void setInstance(std::unique_ptr<AnalyticsClient> client);

    virtual bool isSupported() const { return false; }
    virtual void setAppVersion(const QString& version) { m_version = version; }
    // The keys of both systems; the client uses the one of the system it runs on.
    virtual void setKeys(const QString& iosKey, const QString& androidKey) {
        m_iosKey = iosKey;
        m_androidKey = androidKey;
    }
    virtual void startSession() {}
    virtual void setDebugLogs(bool on) { m_debug = on; }
    // A timed event lasts until endTimedEvent or the end of the session.
    virtual void logEvent(const QString& name, const QVariantMap& params = {}, bool timed = false) {
    }
    virtual void endTimedEvent(const QString& name) {}

    QString appVersion() const { return m_version; }
    bool debugLogs() const { return m_debug; }
    // The key for a system description: the Android key on Linux and
    // Android systems, the iOS key elsewhere.
    QString keyFor(const QString& osText) const;

protected:
    QString m_version;
    QString m_iosKey;
    QString m_androidKey;
    bool m_debug = false;
};

} // namespace zorv
