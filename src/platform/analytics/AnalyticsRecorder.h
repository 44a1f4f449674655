#pragma once

#include "platform/analytics/AnalyticsClient.h"

#include <QList>

namespace zorv {

// A supported analytics client that only records what it was asked to send
// (tests).
class AnalyticsRecorder : public AnalyticsClient {
public:
    struct Record {
        QString kind; // "session", "event", "end"
        QString name;
        QVariantMap params;
        bool timed = false;
    };

    bool isSupported() const override { return true; }
    void startSession() override { records.append({QStringLiteral("session"), {}, {}, false}); }
    void logEvent(const QString& name, const QVariantMap& params = {},
                  bool timed = false) override {
        records.append({QStringLiteral("event"), name, params, timed});
    }
    void endTimedEvent(const QString& name) override {
        records.append({QStringLiteral("end"), name, {}, false});
    }

    QString iosKey() const { return m_iosKey; }
    QString androidKey() const { return m_androidKey; }

    QList<Record> records;
};

} // namespace zorv
