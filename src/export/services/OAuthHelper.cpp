/*
 * Builds signed OAuth parameter sets and keeps the Dropbox token pair. buildURLRequestHeader goes
 * through buildParams, which gathers the parameters, signs them and adds the signature;
 * headerValue then renders the result as text. The HMAC path takes its message from
 * getSignableString and its key from signingKey, while the PLAINTEXT path uses the key alone.
 * Signing works only with the tokens passed as arguments, so a caller hands over the static pair
 * itself after checkStoredAouthToken or storedAouthToken has filled it.
 */
#include "export/services/OAuthHelper.h"

#include "export/ExportLog.h"
#include "platform/CredentialStore.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QStringList>
#include <QUuid>
#include <QtDebug>
#include <algorithm>

namespace zorv {

namespace {

// Parameters that some service requests carry but that never take part in the
// signature.
bool excludedFromBase(const QString& name) {
    // These names are left out of the base string only; buildParams still returns them in its map.
    return name == QLatin1String("oauth_signature") || name == QLatin1String("locale") ||
           name == QLatin1String("overwrite");
}

// One piece of a form-style reply. hasEquals tells "name=" with an empty value from a bare "name",
// which storedAouthToken rejects in the first two places.
struct ReplyPair {
    QString name;
    QString value;
    bool hasEquals = false;
};

ReplyPair splitPair(const QString& text) {
    ReplyPair pair;
    const int eq = text.indexOf(QLatin1Char('='));
    if (eq < 0) {
        pair.name = text;
        return pair;
    }
    pair.hasEquals = true;
    pair.name = text.left(eq);
    const int next = text.indexOf(QLatin1Char('='), eq + 1);
    // The value ends at a second "=": for "a=b=c", eq is 1 and next is 3, so the value is "b".
    pair.value = next < 0 ? text.mid(eq + 1) : text.mid(eq + 1, next - eq - 1);
    return pair;
}

} // namespace

QString OAuthHelper::percentEncode(const QString& text) {
    // Qt leaves exactly ALPHA, DIGIT, "-", ".", "_", "~" and writes upper-case hex.
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

QString OAuthHelper::nonce() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString OAuthHelper::timestamp() {
    // The clock gives 13 digits of milliseconds, and the first ten are whole seconds:
    // 1700000000123 becomes "1700000000".
    return QString::number(QDateTime::currentMSecsSinceEpoch()).left(10);
}

OAuthHelper::Params OAuthHelper::toParams(const QVariantMap& map) {
    Params params;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        params.insert(it.key(), it.value().toString());
    return params;
}

QString OAuthHelper::signingKey(const QString& consumerSecret, const QString& tokenSecret) {
    // The "&" stays even without a token secret, so "abc" alone gives "abc&". Encoding both halves
    // first turns an "&" inside a secret into "%26", which keeps the separator unambiguous.
    return percentEncode(consumerSecret) + QLatin1Char('&') + percentEncode(tokenSecret);
}

// The url is encoded as given and no query is split off it, so query parameters must come in
// through params to be signed as parameters.
QString OAuthHelper::getSignableString(const QString& url, const Params& params,
                                       const QString& httpMethod) {
    QList<QByteArray> pairs;
    pairs.reserve(params.size());
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (excludedFromBase(it.key()))
            continue;
        pairs.append(it.key().toUtf8() + '=' + percentEncode(it.value()).toLatin1());
    }
    std::sort(pairs.begin(), pairs.end());
    QByteArray text;
    for (const QByteArray& pair : pairs) {
        if (!text.isEmpty())
            text += '&';
        text += pair;
    }
    return percentEncode(httpMethod.toUpper()) + QLatin1Char('&') + percentEncode(url) +
           QLatin1Char('&') + percentEncode(QString::fromUtf8(text));
}

QString OAuthHelper::sign_HMAC_SHA1(const QString& url, const Params& params,
                                    const QString& consumerSecret, const QString& tokenSecret,
                                    const QString& httpMethod) {
    const QByteArray digest = QMessageAuthenticationCode::hash(
        getSignableString(url, params, httpMethod).toUtf8(),
        signingKey(consumerSecret, tokenSecret).toUtf8(), QCryptographicHash::Sha1);
    // The raw 20-byte digest is encoded, not its hex form, which gives 28 characters. Any "+", "/"
    // or "=" among them is escaped later by headerValue.
    return QString::fromLatin1(digest.toBase64());
}

// The signature is the signing key itself. The unnamed parameters keep the argument list equal to
// that of sign_HMAC_SHA1.
QString OAuthHelper::sign_PLAINTEXT(const QString&, const Params&, const QString& consumerSecret,
                                    const QString& tokenSecret, const QString&) {
    return signingKey(consumerSecret, tokenSecret);
}

std::optional<OAuthHelper::Params>
OAuthHelper::buildParams(const QString& url, const QVariantMap& extra, const QString& consumerKey,
                         const QString& consumerSecret, const QString& token,
                         const QString& tokenSecret, const QString& httpMethod,
                         const QString& signMethod, QString* error) {
    return buildParams(url, extra, consumerKey, consumerSecret, token, tokenSecret, httpMethod,
                       signMethod, nonce(), timestamp(), error);
}

std::optional<OAuthHelper::Params>
OAuthHelper::buildParams(const QString& url, const QVariantMap& extra, const QString& consumerKey,
                         const QString& consumerSecret, const QString& token,
                         const QString& tokenSecret, const QString& httpMethod,
                         const QString& signMethod, const QString& nonceText,
                         const QString& timestampText, QString* error) {
    // The method is checked before anything is built, and error is written only on this path;
    // after a success it keeps its earlier content.
    if (signMethod != STR_SIGN_HMAC_SHA1 && signMethod != STR_SIGN_PLAINTEXT) {
        if (error)
            *error =
                QStringLiteral("sign method ") + signMethod + QStringLiteral(" is not supported.");
        return std::nullopt;
    }
    // The extra parameters go in first, so the protocol values inserted below replace entries of
    // the same name.
    Params params = toParams(extra);
    params.insert(QStringLiteral("oauth_nonce"), nonceText);
    params.insert(QStringLiteral("oauth_timestamp"), timestampText);
    params.insert(QStringLiteral("oauth_consumer_key"), consumerKey);
    params.insert(QStringLiteral("oauth_signature_method"), signMethod);
    // Without a token, as when a request token is first asked for, oauth_token is omitted rather
    // than sent empty.
    if (!token.isEmpty())
        params.insert(QStringLiteral("oauth_token"), token);
    params.remove(QStringLiteral("oauth_signature"));
    // Signing comes after the other inserts because the HMAC covers the map as it stands here; a
    // parameter added later would not be part of the signature.
    const QString signature =
        signMethod == STR_SIGN_HMAC_SHA1
            ? sign_HMAC_SHA1(url, params, consumerSecret, tokenSecret, httpMethod)
            : sign_PLAINTEXT(url, params, consumerSecret, tokenSecret, httpMethod);
    params.insert(QStringLiteral("oauth_signature"), signature);
    return params;
}

QString OAuthHelper::headerValue(const Params& params) {
    QStringList pairs;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        // Only names starting with "oauth" go into the header. Other signed parameters must be
        // sent by the caller in the request, with the same values.
        if (it.key().startsWith(QLatin1String("oauth")))
            pairs.append(it.key() + QStringLiteral("=\"") + percentEncode(it.value()) +
                         QLatin1Char('"'));
    }
    return QStringLiteral("OAuth ") + pairs.join(QLatin1Char(','));
}

std::optional<QString> OAuthHelper::buildURLRequestHeader(
    const QString& url, const QVariantMap& extra, const QString& consumerKey,
    const QString& consumerSecret, const QString& token, const QString& tokenSecret,
    const QString& httpMethod, const QString& signMethod, QString* error) {
    const auto params = buildParams(url, extra, consumerKey, consumerSecret, token, tokenSecret,
                                    httpMethod, signMethod, error);
    if (!params)
        return std::nullopt;
    return headerValue(*params);
}

QString OAuthHelper::storeKey(const QString& entry) {
    return STR_TOKEN_STORE + QLatin1Char('.') + entry;
}

QStringList OAuthHelper::credentialKeys() {
    return {storeKey(STR_TOKEN_KEY), storeKey(STR_TOKEN_SECRET_KEY)};
}

bool OAuthHelper::checkStoredAouthToken(const QString& service) {
    if (service != STR_SERVICE_DROPBOX)
        return false;
    CredentialStore& store = CredentialStore::instance();
    const std::optional<QString> token = store.read(storeKey(STR_TOKEN_KEY));
    const std::optional<QString> secret = store.read(storeKey(STR_TOKEN_SECRET_KEY));
    // Both halves must be present and non-empty before either is assigned, so a partial stored
    // pair leaves the current one untouched.
    if (!token || !secret || token->isEmpty() || secret->isEmpty())
        return false;
    dropBoxAouthToken = *token;
    dropBoxAouthTokenSecret = *secret;
    return true;
}

// Returns true once the pair is usable in memory, even if the store refuses it. On false, neither
// the current nor the stored pair has changed.
bool OAuthHelper::storedAouthToken(const QString& service, const QString& reply) {
    if (service != STR_SERVICE_DROPBOX || reply.isEmpty())
        return false;
    QList<ReplyPair> pairs;
    for (const QString& part : reply.split(QLatin1Char('&')))
        pairs.append(splitPair(part));
    if (pairs.size() < 2 || !pairs[0].hasEquals || !pairs[1].hasEquals)
        return false;

    // The service sends its secret first and its token second; a reply that
    // names both parameters is read by name, so the standard order works too.
    QString secret = pairs[0].value;
    QString token = pairs[1].value;
    const auto named = [&pairs](const QString& name) -> const ReplyPair* {
        for (const ReplyPair& p : pairs)
            if (p.hasEquals && p.name == name)
                return &p;
        return nullptr;
    };
    const ReplyPair* namedToken = named(QStringLiteral("oauth_token"));
    const ReplyPair* namedSecret = named(QStringLiteral("oauth_token_secret"));
    // Both names must be found, otherwise the positions decide. For
    // "oauth_token=T&oauth_token_secret=S" the positions alone would give secret T and token S;
    // the names put them right.
    if (namedToken && namedSecret) {
        token = namedToken->value;
        secret = namedSecret->value;
    }
    if (token.isEmpty() || secret.isEmpty())
        return false;

    dropBoxAouthToken = token;
    dropBoxAouthTokenSecret = secret;
    CredentialStore& store = CredentialStore::instance();
    // The second write is skipped when the first fails.
    const bool stored = store.write(storeKey(STR_TOKEN_KEY), token) &&
                        store.write(storeKey(STR_TOKEN_SECRET_KEY), secret);
    if (!stored)
        qCWarning(lcExport, "the token pair could not be kept for later runs");
    return true;
}

void OAuthHelper::clear() {
    // A later checkStoredAouthToken can load the pair again from the store.
    dropBoxAouthToken.clear();
    dropBoxAouthTokenSecret.clear();
}

} // namespace zorv
