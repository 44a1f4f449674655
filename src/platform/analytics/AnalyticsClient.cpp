/*
 * Holds the run's one analytics client, at first the base client that sends nothing, and picks the
 * service key that fits a system description.
 */
#include "platform/analytics/AnalyticsClient.h"

namespace zorv {

namespace {
std::unique_ptr<AnalyticsClient>& current() {
    static std::unique_ptr<AnalyticsClient> client = std::make_unique<AnalyticsClient>();
    return client;
}
} // namespace

AnalyticsClient& AnalyticsClient::instance() {
    return *current();
}

void AnalyticsClient::setInstance(std::unique_ptr<AnalyticsClient> client) {
    // Null puts the silent base client back, so instance() can dereference without a check.
    current() = client ? std::move(client) : std::make_unique<AnalyticsClient>();
}

QString AnalyticsClient::keyFor(const QString& osText) const {
    const bool androidLike =
        osText.contains(QLatin1String("Linux")) || osText.contains(QLatin1String("Android"));
    return androidLike ? m_androidKey : m_iosKey;
}

} // namespace zorv
