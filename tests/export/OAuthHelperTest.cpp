/*
 * Checks OAuth 1.0 request signing and the storage of a token pair, both through static calls on
 * OAuthHelper. The signing tests run request data through buildParams, then inspect the signature,
 * the base string rebuilt from the same parameters, and the Authorization header value made from
 * them. The storage tests feed reply strings to storedAouthToken and follow the result into two
 * places: the static dropBoxAouthToken fields and the CredentialStore singleton. That state
 * outlives a single test, so the fixture resets the fields afterwards, and a test that needs an
 * empty store has to install one.
 */
#include "export/services/OAuthHelper.h"

#include "platform/CredentialStore.h"
#include "platform/MemoryCredentialStore.h"

#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zorv;

namespace {

const QString CLIENT_KEY = QStringLiteral("dpf43f3p2l4k3l03");
const QString CLIENT_SECRET = QStringLiteral("kd24iq12o263ja94");

// One request with its expected signature. An empty token and tokenSecret stand for a request made
// before any token was issued; the signing key then ends in a bare ampersand.
struct RfcCase {
    const char* name;
    QString method;
    QString url;
    QVariantMap extra;
    QString token;
    QString tokenSecret;
    QString nonce;
    QString timestamp;
    QString signature;
};

// The three requests of the example in RFC 5849 section 1.2.
QList<RfcCase> rfcCases() {
    // The order matters: other tests take the protected resource request by its index, 2.
    return {
        {"temporary credentials",
         "POST",
         "https://photos.example.net/initiate",
         {{"oauth_callback", "http://printer.example.com/ready"}},
         {},
         {},
         "wIjqoS",
         "137131200",
         "74KNZJeDHnMBp0EMJ9ZHt/XKycU="},
        {"token credentials",
         "POST",
         "https://photos.example.net/token",
         {{"oauth_verifier", "hfdp7dh39dks9884"}},
         "hh5s93j4hdidpola",
         "hdhd0244k9j7ao03",
         "walatlh",
         "137131201",
         "gKgrFCywp7rO0OXSjdot/IHF7IU="},
        {"protected resource",
         "GET",
         "http://photos.example.net/photos",
         {{"file", "vacation.jpg"}, {"size", "original"}},
         "nnpp935s01sl7vtp",
         "pfsferu6ol9j7j98",
         "chapoH",
         "137131202",
         "MdpQcU8iPSUjWoN/UDMsK2sui9I="},
    };
}

// Passes the nonce and timestamp explicitly, which makes the signature repeatable; left to their
// defaults, both would change between runs and no fixed signature could match.
std::optional<OAuthHelper::Params> sign(const RfcCase& c) {
    return OAuthHelper::buildParams(c.url, c.extra, CLIENT_KEY, CLIENT_SECRET, c.token,
                                    c.tokenSecret, c.method, OAuthHelper::STR_SIGN_HMAC_SHA1,
                                    c.nonce, c.timestamp);
}

TEST(OAuthHelper, ReproducesTheRfcExampleSignatures) {
    for (const RfcCase& c : rfcCases()) {
        const auto params = sign(c);
        ASSERT_TRUE(params) << c.name;
        EXPECT_EQ(params->value(QStringLiteral("oauth_signature")), c.signature) << c.name;
        const QString header = OAuthHelper::headerValue(*params);
        // The signature is Base64, so it may hold +, / and =, which have to be escaped inside the
        // quoted header value: an ending of "Ht/XKycU=" appears as "Ht%2FXKycU%3D".
        EXPECT_TRUE(header.contains(QStringLiteral("oauth_signature=\"") +
                                    OAuthHelper::percentEncode(c.signature) + QLatin1Char('"')))
            << c.name << ": " << qPrintable(header);
    }
}

TEST(OAuthHelper, BaseStringOfTheProtectedResourceRequest) {
    const auto params = sign(rfcCases()[2]);
    ASSERT_TRUE(params);
    // The lower-case "get" must come out as GET. The parameters passed in already hold
    // oauth_signature, which must stay out of the base string because it is computed from that
    // string. The rest is sorted by name and joined, then encoded as a whole, so = turns into %3D
    // and & into %26.
    EXPECT_EQ(OAuthHelper::getSignableString(QStringLiteral("http://photos.example.net/photos"),
                                             *params, QStringLiteral("get")),
              QStringLiteral("GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26"
                             "oauth_consumer_key%3Ddpf43f3p2l4k3l03%26oauth_nonce%3DchapoH%26"
                             "oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131202%26"
                             "oauth_token%3Dnnpp935s01sl7vtp%26size%3Doriginal"));
}

TEST(OAuthHelper, AnyChangedInputChangesTheSignature) {
    const RfcCase base = rfcCases()[2];
    const QString original = sign(base)->value(QStringLiteral("oauth_signature"));
    QList<std::pair<const char*, RfcCase>> variants;
    // The working copy is reset to the base request before each change, so a variant differs from
    // the original in exactly one input.
    RfcCase c = base;
    c.extra[QStringLiteral("size")] = QStringLiteral("small");
    variants.append({"parameter value", c});
    c = base;
    c.method = QStringLiteral("POST");
    variants.append({"method", c});
    c = base;
    c.url = QStringLiteral("http://photos.example.net/photo");
    variants.append({"address", c});
    c = base;
    // Only the last character differs. The token secret is not part of the base string and reaches
    // the signature solely through the HMAC key, so this variant covers the key side.
    c.tokenSecret = QStringLiteral("pfuxqqo2zm8y0k03");
    variants.append({"token secret", c});
    c = base;
    c.timestamp = QStringLiteral("137131203");
    variants.append({"timestamp", c});
    for (const auto& [what, variant] : variants)
        EXPECT_NE(sign(variant)->value(QStringLiteral("oauth_signature")), original) << what;
}

TEST(OAuthHelper, PlaintextIsTheKeyAndEndsInAmpersandWithoutTokenSecret) {
    QString error;
    const auto header = OAuthHelper::buildURLRequestHeader(
        QStringLiteral("https://api.example.com/1/metadata/dropbox/"), {}, QStringLiteral("appkey"),
        QStringLiteral("app secret"), QStringLiteral("tok"), {}, QStringLiteral("GET"),
        OAuthHelper::STR_SIGN_PLAINTEXT, &error);
    ASSERT_TRUE(header) << qPrintable(error);
    EXPECT_TRUE(header->startsWith(QLatin1String("OAuth ")));
    // The first six characters are "OAuth " with its own space; after them the header must hold
    // none.
    EXPECT_FALSE(header->mid(6).contains(QLatin1Char(' ')));
    // "app secret&" percent-encoded inside the header.
    EXPECT_TRUE(header->contains(QLatin1String("oauth_signature=\"app%2520secret%26\"")))
        << qPrintable(*header);
    // The ampersand separates the two secrets and stays even when the second one is empty.
    EXPECT_EQ(OAuthHelper::sign_PLAINTEXT({}, {}, QStringLiteral("s"), {}, {}),
              QStringLiteral("s&"));
    EXPECT_EQ(OAuthHelper::sign_PLAINTEXT({}, {}, QStringLiteral("s"), QStringLiteral("t"), {}),
              QStringLiteral("s&t"));
}

TEST(OAuthHelper, ProtocolParametersHaveTheirShapes) {
    // The clock is read on both sides of the call, so the timestamp can be checked against a range
    // without assuming that the call takes no time.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const auto params = OAuthHelper::buildParams(QStringLiteral("https://a.example/x"), {},
                                                 QStringLiteral("key"), QStringLiteral("secret"));
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(params);
    const QString timestamp = params->value(QStringLiteral("oauth_timestamp"));
    EXPECT_EQ(timestamp.size(), 10);
    EXPECT_GE(timestamp.toLongLong(), before);
    EXPECT_LE(timestamp.toLongLong(), after);
    // The generated nonce is an upper-case UUID without braces.
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
            .match(params->value(QStringLiteral("oauth_nonce")))
            .hasMatch());
    // Without a token the parameter is left out altogether, not sent with an empty value.
    EXPECT_FALSE(params->contains(QStringLiteral("oauth_token")));
    EXPECT_FALSE(params->contains(QStringLiteral("oauth_version")));
    EXPECT_FALSE(params->contains(QStringLiteral("oauth_callback")));
    EXPECT_EQ(params->value(QStringLiteral("oauth_signature_method")), QStringLiteral("HMAC-SHA1"));

    // The same inputs again, probably within the same second: the timestamp may be equal, so it is
    // the fresh nonce that has to make the signature differ.
    const auto again = OAuthHelper::buildParams(QStringLiteral("https://a.example/x"), {},
                                                QStringLiteral("key"), QStringLiteral("secret"));
    EXPECT_NE(again->value(QStringLiteral("oauth_nonce")),
              params->value(QStringLiteral("oauth_nonce")));
    EXPECT_NE(again->value(QStringLiteral("oauth_signature")),
              params->value(QStringLiteral("oauth_signature")));
}

TEST(OAuthHelper, ExtraParametersReachTheBaseStringButNotTheHeader) {
    // Of these three, only file is expected in the base string; locale and overwrite must be
    // absent there as well as in the header. The space in "a b.pdf" becomes %20 as a parameter
    // value and %2520 once the whole parameter string is encoded.
    const QVariantMap extra{{"file", "a b.pdf"}, {"locale", "en"}, {"overwrite", true}};
    const QVariantMap copy = extra;
    const auto params = OAuthHelper::buildParams(QStringLiteral("https://a.example/x"), extra,
                                                 QStringLiteral("key"), QStringLiteral("secret"));
    ASSERT_TRUE(params);
    EXPECT_EQ(extra, copy);
    const QString base =
        OAuthHelper::getSignableString(QStringLiteral("https://a.example/x"), *params, "POST");
    EXPECT_TRUE(base.contains(QLatin1String("file%3Da%2520b.pdf"))) << qPrintable(base);
    EXPECT_FALSE(base.contains(QLatin1String("locale")));
    EXPECT_FALSE(base.contains(QLatin1String("overwrite")));
    const QString header = OAuthHelper::headerValue(*params);
    EXPECT_FALSE(header.contains(QLatin1String("file")));
    EXPECT_FALSE(header.contains(QLatin1String("locale")));
    EXPECT_FALSE(header.contains(QLatin1String("overwrite")));
}

TEST(OAuthHelper, PercentEncodingKeepsOnlyTheUnreservedSet) {
    EXPECT_EQ(OAuthHelper::percentEncode(QStringLiteral("Az09-._~")), QStringLiteral("Az09-._~"));
    EXPECT_EQ(OAuthHelper::percentEncode(QStringLiteral(" !*'()+/&=")),
              QStringLiteral("%20%21%2A%27%28%29%2B%2F%26%3D"));
    // Encoding works on UTF-8 bytes, not on characters: é is the two bytes C3 and A9, hence two
    // escapes.
    EXPECT_EQ(OAuthHelper::percentEncode(QString::fromUtf8("é")), QStringLiteral("%C3%A9"));
}

TEST(OAuthHelper, AnUnknownSignatureMethodIsRefused) {
    QString error;
    // An empty result signals the refusal, and the reason arrives through the error pointer with
    // the rejected method name in it.
    EXPECT_FALSE(OAuthHelper::buildURLRequestHeader(
        QStringLiteral("https://a.example/x"), {}, QStringLiteral("k"), QStringLiteral("s"), {}, {},
        QStringLiteral("GET"), QStringLiteral("RSA-SHA1"), &error));
    EXPECT_EQ(error, QStringLiteral("sign method RSA-SHA1 is not supported."));
}

// Resets the static token fields after each test. The credential store is left as it is, because
// clear() touches only the fields; a pair written by one test can therefore still be read until
// the store is replaced.
class OAuthTokenStore : public testing::Test {
protected:
    void TearDown() override { OAuthHelper::clear(); }
    // Reads the store directly, past OAuthHelper, under the key made of the store name, a dot and
    // the entry name. An absent entry gives an empty optional.
    static std::optional<QString> stored(const QString& entry) {
        return CredentialStore::instance().read(OAuthHelper::STR_TOKEN_STORE + QLatin1Char('.') +
                                                entry);
    }
};

TEST_F(OAuthTokenStore, AReplyPairIsKeptAcrossClearAndRestart) {
    EXPECT_FALSE(OAuthHelper::checkStoredAouthToken(OAuthHelper::STR_SERVICE_DROPBOX));
    // The secret comes first here and an unrelated uid follows, so the names, not the positions,
    // must decide which value is which.
    ASSERT_TRUE(OAuthHelper::storedAouthToken(
        OAuthHelper::STR_SERVICE_DROPBOX,
        QStringLiteral("oauth_token_secret=95grkd9na7hm&oauth_token=ccl4li5n1q9b&uid=100")));
    EXPECT_EQ(OAuthHelper::dropBoxAouthToken, QStringLiteral("ccl4li5n1q9b"));
    EXPECT_EQ(OAuthHelper::dropBoxAouthTokenSecret, QStringLiteral("95grkd9na7hm"));
    EXPECT_EQ(stored(OAuthHelper::STR_TOKEN_KEY), QStringLiteral("ccl4li5n1q9b"));
    EXPECT_EQ(stored(OAuthHelper::STR_TOKEN_SECRET_KEY), QStringLiteral("95grkd9na7hm"));

    // Clearing the fields imitates a restart: memory is empty, and the next check has to load the
    // pair back from the store.
    OAuthHelper::clear();
    EXPECT_TRUE(OAuthHelper::dropBoxAouthToken.isEmpty());
    EXPECT_TRUE(OAuthHelper::dropBoxAouthTokenSecret.isEmpty());
    ASSERT_TRUE(OAuthHelper::checkStoredAouthToken(OAuthHelper::STR_SERVICE_DROPBOX));
    EXPECT_EQ(OAuthHelper::dropBoxAouthToken, QStringLiteral("ccl4li5n1q9b"));
    // Another service name is refused even though a Dropbox pair is stored at this point.
    EXPECT_FALSE(OAuthHelper::checkStoredAouthToken(QStringLiteral("otherService")));
}

TEST_F(OAuthTokenStore, RepliesAreReadByPositionOrByName) {
    struct Case {
        QString reply;
        bool ok;
        QString token;
        QString secret;
    };
    // With unknown names the first value is the secret and the second the token; the names
    // oauth_token and oauth_token_secret override that order. A value ends at the next equals
    // sign, so "a=secret2==x" gives "secret2". Parts without an equals sign, a missing half and
    // empty values are all rejected.
    const QList<Case> cases{
        {"secretA&tokenB", false, {}, {}},
        {"a=secret1&b=token1", true, "token1", "secret1"},
        {"a=secret2==x&b=token2=y", true, "token2", "secret2"},
        {"oauth_token=nnpp935s01sl7vtp&oauth_token_secret=pfsferu6ol9j7j98", true,
         "nnpp935s01sl7vtp", "pfsferu6ol9j7j98"},
        {"oauth_token_secret=only", false, {}, {}},
        {"a=&b=", false, {}, {}},
        {"", false, {}, {}},
    };
    for (const Case& c : cases) {
        // Both places are emptied for each row, since a rejected reply leaves the earlier pair
        // standing and the row would otherwise see the values of the one before. The store takes
        // ownership of the new instance.
        CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
        OAuthHelper::clear();
        EXPECT_EQ(OAuthHelper::storedAouthToken(OAuthHelper::STR_SERVICE_DROPBOX, c.reply), c.ok)
            << qPrintable(c.reply);
        EXPECT_EQ(OAuthHelper::dropBoxAouthToken, c.token) << qPrintable(c.reply);
        EXPECT_EQ(OAuthHelper::dropBoxAouthTokenSecret, c.secret) << qPrintable(c.reply);
        EXPECT_EQ(stored(OAuthHelper::STR_TOKEN_KEY).value_or(QString()), c.token);
    }
}

TEST_F(OAuthTokenStore, ABadReplyLeavesTheEarlierPairInPlace) {
    ASSERT_TRUE(OAuthHelper::storedAouthToken(OAuthHelper::STR_SERVICE_DROPBOX,
                                              QStringLiteral("s=old_secret&t=old_token")));
    // The reply names a token but no secret. It has to be rejected before anything is written,
    // otherwise the new token would end up beside the old secret.
    EXPECT_FALSE(OAuthHelper::storedAouthToken(OAuthHelper::STR_SERVICE_DROPBOX,
                                               QStringLiteral("oauth_token=new")));
    EXPECT_EQ(OAuthHelper::dropBoxAouthToken, QStringLiteral("old_token"));
    EXPECT_EQ(stored(OAuthHelper::STR_TOKEN_KEY), QStringLiteral("old_token"));
    EXPECT_EQ(stored(OAuthHelper::STR_TOKEN_SECRET_KEY), QStringLiteral("old_secret"));
}

TEST_F(OAuthTokenStore, AHalfStoredPairCountsAsNone) {
    CredentialStore::instance().write(OAuthHelper::STR_TOKEN_STORE + QStringLiteral(".") +
                                          OAuthHelper::STR_TOKEN_KEY,
                                      QStringLiteral("lonely"));
    // An entry that exists but is empty counts as missing, so the check fails and must not load
    // the token half into the field either.
    CredentialStore::instance().write(OAuthHelper::STR_TOKEN_STORE + QStringLiteral(".") +
                                          OAuthHelper::STR_TOKEN_SECRET_KEY,
                                      QString());
    EXPECT_FALSE(OAuthHelper::checkStoredAouthToken(OAuthHelper::STR_SERVICE_DROPBOX));
    EXPECT_TRUE(OAuthHelper::dropBoxAouthToken.isEmpty());
}

} // namespace
