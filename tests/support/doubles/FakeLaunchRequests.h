#pragma once

#include "platform/native/LaunchRequests.h"

namespace zorv {

// Launch requests of the tests: the start request is set beforehand, later
// ones are sent by hand.
class FakeLaunchRequests : public LaunchRequests {
public:
    explicit FakeLaunchRequests(QStringList start = {}) : m_start(std::move(start)) {}

    void setStartArguments(const QStringList& arguments) { m_start = arguments; }
    void send(const QStringList& arguments) { deliver(arguments); }

    // Installs a new fake as the run's requests and returns it.
    static FakeLaunchRequests* install(const QStringList& start = {});

protected:
    QStringList startArguments() const override { return m_start; }

private:
    QStringList m_start;
};

} // namespace zorv
