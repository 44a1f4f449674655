// The HTTP layer: address rules, encoding, uploads.
#include "ServerFixture.h"
#include "docserver/TlsServer.h"
#include "platform/net/UrlEncoding.h"

#include <QNetworkAccessManager>
#include <QSslSocket>
#include <QUrl>

namespace zorv::test {
namespace {

TEST(HttpAddresses, OnlyHttpsOrLoopback) {
    struct {
        const char* url;
        bool allowed;
    } const cases[] = {
        {"https://docs.example.com/a.do", true}, {"http://127.0.0.1:8080/a.do", true},
        {"http://localhost/a.do", true},         {"http://[::1]:80/a.do", true},
        {"http://docs.example.com/a.do", false}, {"http://127.0.0.1.example.com/", false},
        {"file:///etc/passwd", false},           {"ftp://127.0.0.1/", false},
        {"docs.example.com/a.do", false},        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const Result<void> allowed = HttpClient::isAllowedAddress(QUrl(c.url));
        EXPECT_EQ(allowed.ok(), c.allowed);
        // The error text must be empty exactly when the address is allowed, so each refusal
        // carries a reason.
        EXPECT_EQ(allowed.error().isEmpty(), c.allowed) << allowed.error().toStdString();
    }
}

TEST(HttpAddresses, TraceTextHidesTheQuery) {
    // The user name and password before the host have to disappear along with the query.
    EXPECT_EQ(HttpClient::traceText(QUrl("https://u:pw@x.com/loginX.do?pass=abc&n=1")),
              "https://x.com/loginX.do");
}

TEST(UrlEncodingRules, ValuesAreFullyEncodedNamesAreNot) {
    // A space becomes %20 and a plus sign %2B, so the two can't be confused. Non-ASCII letters are
    // encoded as their UTF-8 bytes, which makes two escapes for each.
    EXPECT_EQ(UrlEncoding::encode("a b&c=d+e/f?g#h%"), "a%20b%26c%3Dd%2Be%2Ff%3Fg%23h%25");
    EXPECT_EQ(UrlEncoding::encode("Ünï-._~"), "%C3%9Cn%C3%AF-._~");
    // The brackets in the name stay as they are, while the space in the value is encoded.
    EXPECT_EQ(UrlEncoding::query({{"filterName[0]", "doc.type"}, {"v", "1 2"}}),
              "filterName[0]=doc.type&v=1%202");
    // No fields means no trailing question mark, and an address that already has a query is
    // continued with an ampersand.
    EXPECT_EQ(UrlEncoding::withQuery("https://x/a.do", {}), "https://x/a.do");
    EXPECT_EQ(UrlEncoding::withQuery("https://x/a.do?z=1", {{"b", "&"}}),
              "https://x/a.do?z=1&b=%26");
}

class HttpUpload : public ServerTest {};

TEST_F(HttpUpload, MultipartAndGetBytes) {
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end. The six bytes are 0x00, 0x01, z, i, p and 0xff.
    const QByteArray payload("\x00\x01zip\xff", 6);
    std::optional<Result<HttpReply>> upload;
    HttpClient::instance().postMultipart(QUrl(server->baseUrl() + "files.do"),
                                         {{"path", "/Apps/deck.pdf"}},
                                         {{"file", "deck.pdf", "application/pdf", payload}},
                                         [&](const Result<HttpReply>& r) { upload = r; });
    ASSERT_TRUE(waitFor([&] { return upload.has_value(); }));
    EXPECT_EQ((*upload)->status, 404); // an answer, not a transport failure
    // An HTTP error status makes ok() false, yet the reply stays readable. Transport failures
    // differ in having no value at all.
    EXPECT_FALSE(upload->ok());
    EXPECT_EQ(upload->code(), 404);
    EXPECT_EQ(upload->error(), "HTTP 404");
    const auto sent = server->requestsTo("files.do").value(0);
    ASSERT_EQ(sent.parts.size(), 2);
    // The parts are told apart by name, so their order in the body doesn't matter.
    for (const auto& part : sent.parts) {
        if (part.name == "file") {
            EXPECT_EQ(part.fileName, "deck.pdf");
            EXPECT_EQ(part.contentType, "application/pdf");
            EXPECT_EQ(part.data, payload);
        } else {
            EXPECT_EQ(part.name, "path");
            EXPECT_EQ(part.data, "/Apps/deck.pdf");
        }
    }

    const QString id = server->addPresentation("Deck", {{"Pictures/a.png", payload}}, "");
    std::optional<Result<HttpReply>> bytes;
    HttpClient::instance().get(QUrl(server->baseUrl() + "openWebDoc.do?docId=" + id),
                               [&](const Result<HttpReply>& r) { bytes = r; });
    ASSERT_TRUE(waitFor([&] { return bytes.has_value(); }));
    EXPECT_TRUE(bytes->hasValue());
    EXPECT_EQ((*bytes)->status, 404); // not public
}

TEST_F(HttpUpload, AnAnswerOverItsBoundIsCutOff) {
    const QByteArray big(200000, 'z');
    server->addAsset("flex/big.bin", big);
    // The bound is inclusive: 200000 bytes pass a limit of 200000 and fail one of 199999. A limit
    // of -1 means no bound here.
    struct Case {
        qint64 maxBytes;
        bool whole;
    };
    for (const Case& c :
         {Case{-1, true}, Case{200000, true}, Case{199999, false}, Case{1000, false}}) {
        SCOPED_TRACE(c.maxBytes);
        HttpOptions options;
        options.maxBytes = c.maxBytes;
        std::optional<Result<HttpReply>> result;
        HttpClient::instance().get(
            QUrl(server->baseUrl() + "flex/big.bin"),
            [&](const Result<HttpReply>& r) { result = r; }, nullptr, options);
        ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
        EXPECT_EQ(result->ok(), c.whole);
        if (c.whole)
            EXPECT_EQ((*result)->body, big);
        else
            EXPECT_FALSE(result->hasValue());
    }
}

TEST(HttpCertificates, UntrustedCertificateIsRefused) {
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    TlsServer tls;
    ASSERT_TRUE(tls.start());
    std::optional<Result<HttpReply>> result;
    HttpClient::instance().postForm(QUrl(tls.baseUrl() + "loginX.do"), {{"a", "b"}},
                                    [&](const Result<HttpReply>& r) { result = r; });
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(result->hasValue());
    // The connection has to fail before the form is sent, so the server must not have counted a
    // request.
    EXPECT_EQ(tls.requestCount(), 0);
    // The client outlives this test, so its cached connections are dropped while the TLS server
    // still exists.
    HttpClient::instance().manager().clearConnectionCache();
}

TEST_F(HttpUpload, DestroyedContextCancelsSilently) {
    server->setFault("logoutX.do", DocServer::Fault::hang());
    bool called = false;
    {
        QObject context;
        HttpClient::instance().postForm(
            QUrl(server->baseUrl() + "logoutX.do"), {},
            [&](const Result<HttpReply>&) { called = true; }, &context);
        // Waits until the server holds the request, so that destroying the context at the end of
        // this block hits a request in flight and not one still to be sent.
        waitFor([&] { return server->countOf("logoutX.do") == 1; });
    }
    server->releaseHanging();
    // Gives a late callback time to show itself after the server has let go of the request.
    settle(300);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace zorv::test
