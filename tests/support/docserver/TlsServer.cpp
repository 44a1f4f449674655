/*
 * Serves https with a key and certificate made anew for each server object, and gives the same
 * success reply to GET and POST on any path. The counter rises only in the handlers, so a client
 * that breaks off the handshake leaves it at 0.
 */
#include "docserver/TlsServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace zorv::test {

namespace {
std::unique_ptr<httplib::SSLServer> selfSignedServer() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // Valid from now for 3600 seconds, so one server object should not outlive an hour.
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equal to subject, signed with its own key, makes it self-signed.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    auto server = std::make_unique<httplib::SSLServer>(cert, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return server;
}
} // namespace

TlsServer::TlsServer() : LoopbackServer(selfSignedServer()) {
    server().set_keep_alive_max_count(1);
    server().Post(R"(/.*)", [this](const httplib::Request&, httplib::Response& res) {
        ++m_requests;
        res.set_content("<response status=\"0\"/>", "text/xml");
    });
    server().Get(R"(/.*)", [this](const httplib::Request&, httplib::Response& res) {
        ++m_requests;
        res.set_content("<response status=\"0\"/>", "text/xml");
    });
}

TlsServer::~TlsServer() {
    // The handlers use m_requests, so serving must end before the members are destroyed.
    stop();
}

QString TlsServer::baseUrl() const {
    return QStringLiteral("https://127.0.0.1:%1/").arg(port());
}

} // namespace zorv::test
