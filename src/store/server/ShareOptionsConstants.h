#pragma once

#include <QString>

namespace zorv {

// The beginnings of the two social share links, placed after each service's
// web address. The addresses are settings (ZORV_TWITTER_URL,
// ZORV_FACEBOOK_URL) with the defaults below.
class ShareOptionsConstants {
public:
    inline static const QString STR_URL_TWITTER_SHARE =
        QStringLiteral("/home/?status=Check+this+out+");
    inline static const QString STR_URL_FACEBOOK_SHARE =
        QStringLiteral("/sharer.php?t=Check this out &u=");

    static QString twitterAddress();
    static QString facebookAddress();
};

} // namespace zorv
