#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace zorv {

// OAuth 1.0 (RFC 5849) request signing with HMAC-SHA1 or PLAINTEXT, and the
// app-wide Dropbox token pair. Signing sends nothing: the caller adds the
// header to its own request. The pair lives in memory for the run and in the
// protected credential store across runs, never in a file of ours.
class OAuthHelper {
public:
    using Params = QMap<QString, QString>;

    inline static const QString STR_SIGN_HMAC_SHA1 = QStringLiteral("HMAC-SHA1");
    inline static const QString STR_SIGN_PLAINTEXT = QStringLiteral("PLAINTEXT");
    inline static const QString STR_HEADER_NAME = QStringLiteral("Authorization");
    inline static const QString STR_SERVICE_DROPBOX = QStringLiteral("dropBox");
    inline static const QString STR_TOKEN_STORE = QStringLiteral("AppData");
    inline static const QString STR_TOKEN_KEY = QStringLiteral("dropBoxAouthToken");
    inline static const QString STR_TOKEN_SECRET_KEY = QStringLiteral("dropBoxAouthTokenSecret");

    // The current token pair of the run.
    inline static QString dropBoxAouthToken;
    inline static QString dropBoxAouthTokenSecret;

    // The "Authorization" header value ("OAuth ..."); none when the signature
    // method is not supported, with the reason in `error`.
    static std::optional<QString>
    buildURLRequestHeader(const QString& url, const QVariantMap& extra, const QString& consumerKey,
                          const QString& consumerSecret, const QString& token = {},
                          const QString& tokenSecret = {}, const QString& httpMethod = "GET",
                          const QString& signMethod = STR_SIGN_HMAC_SHA1, QString* error = nullptr);

    // Every protocol parameter plus oauth_signature, with a fresh nonce and
    // the current time.
    static std::optional<Params>
    buildParams(const QString& url, const QVariantMap& extra, const QString& consumerKey,
                const QString& consumerSecret, const QString& token = {},
                const QString& tokenSecret = {}, const QString& httpMethod = "GET",
                const QString& signMethod = STR_SIGN_HMAC_SHA1, QString* error = nullptr);
    // The same with a given nonce and timestamp.
    static std::optional<Params> buildParams(const QString& url, const QVariantMap& extra,
                                             const QString& consumerKey,
                                             const QString& consumerSecret, const QString& token,
                                             const QString& tokenSecret, const QString& httpMethod,
                                             const QString& signMethod, const QString& nonce,
                                             const QString& timestamp, QString* error = nullptr);
    // The header value for a parameter map made by buildParams.
    static QString headerValue(const Params& params);

    static QString sign_HMAC_SHA1(const QString& url, const Params& params,
                                  const QString& consumerSecret, const QString& tokenSecret,
                                  const QString& httpMethod);
    static QString sign_PLAINTEXT(const QString& url, const Params& params,
                                  const QString& consumerSecret, const QString& tokenSecret,
                                  const QString& httpMethod);
    static QString getSignableString(const QString& url, const Params& params,
                                     const QString& httpMethod);

    // RFC 3986 unreserved characters stay, every other UTF-8 byte becomes %XX.
    static QString percentEncode(const QString& text);
    static QString nonce();
    static QString timestamp();
    static Params toParams(const QVariantMap& map);

    // Loads a complete stored pair into the current pair.
    static bool checkStoredAouthToken(const QString& service);
    // Takes the pair from an access-token reply and stores it.
    static bool storedAouthToken(const QString& service, const QString& reply);
    // Empties the current pair; the stored pair stays.
    static void clear();
    // The credential store keys of the stored pair.
    static QStringList credentialKeys();

private:
    static QString signingKey(const QString& consumerSecret, const QString& tokenSecret);
    static QString storeKey(const QString& entry);
};

} // namespace zorv
