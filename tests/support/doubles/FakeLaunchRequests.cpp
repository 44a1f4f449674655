/*
 * Hands ownership to LaunchRequests and returns a raw pointer, valid while that instance stays
 * installed.
 */
#include "doubles/FakeLaunchRequests.h"

namespace zorv {

FakeLaunchRequests* FakeLaunchRequests::install(const QStringList& start) {
    auto requests = std::make_unique<FakeLaunchRequests>(start);
    FakeLaunchRequests* raw = requests.get();
    LaunchRequests::setInstance(std::move(requests));
    return raw;
}

} // namespace zorv
