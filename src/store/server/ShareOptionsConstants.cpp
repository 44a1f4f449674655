/*
 * Takes the two share addresses from the environment at each call, with a built-in default for
 * each.
 */
#include "store/server/ShareOptionsConstants.h"

namespace zorv {

namespace {
QString setting(const char* name, const char* fallback) {
    const QString value = qEnvironmentVariable(name);
    // A variable that is set but empty counts as unset, so the address cannot be blanked this way.
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}
} // namespace

QString ShareOptionsConstants::twitterAddress() {
    return setting("ZORV_TWITTER_URL", "https://twitter.com");
}

QString ShareOptionsConstants::facebookAddress() {
    return setting("ZORV_FACEBOOK_URL", "https://www.facebook.com");
}

} // namespace zorv
