/*
 * Does the work behind the app-wide settings object: finding the documents folder, stripping
 * extensions from document names, encrypting the sign-in pass and resetting document or user. The
 * folder and name methods depend on fields that must be filled in beforehand, while the pass
 * methods are static and use just their arguments and the clock. A pass goes from encPass through
 * passText to encryptKey, which parses the key with hexNumber, assembles it with publicKey and
 * encrypts block by block. A failure in encryptKey comes back as an empty string, so callers have
 * to test for it.
 */
#include "model/ManageModel.h"

#include "platform/Paths.h"

#include <QDateTime>
#include <QDir>
#include <cctype>
#include <memory>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

namespace zorv {

namespace {

// These deleters let unique_ptr release the OpenSSL objects on the early returns below.
struct BnFree {
    void operator()(BIGNUM* b) const { BN_free(b); }
};
struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct CtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct BldFree {
    void operator()(OSSL_PARAM_BLD* b) const { OSSL_PARAM_BLD_free(b); }
};
struct ParamFree {
    void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
using BnPtr = std::unique_ptr<BIGNUM, BnFree>;

// A positive number from hexadecimal digits only; none for anything else.
BnPtr hexNumber(const QString& text) {
    const QByteArray digits = text.trimmed().toLatin1();
    if (digits.isEmpty())
        return nullptr;
    // BN_hex2bn by itself accepts a leading minus sign and stops at the first character that is no
    // digit, so the characters are checked beforehand.
    for (const char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return nullptr;
    }
    BIGNUM* bn = nullptr;
    if (BN_hex2bn(&bn, digits.constData()) != digits.size()) {
        BN_free(bn);
        return nullptr;
    }
    BnPtr number(bn);
    if (BN_is_zero(number.get()))
        return nullptr;
    return number;
}

// The builder keeps pointers to n and e, so both must stay alive until OSSL_PARAM_BLD_to_param has
// copied them. The returned key no longer depends on them and belongs to the caller.
std::unique_ptr<EVP_PKEY, PkeyFree> publicKey(const BIGNUM* n, const BIGNUM* e) {
    std::unique_ptr<OSSL_PARAM_BLD, BldFree> bld(OSSL_PARAM_BLD_new());
    if (!bld || !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_N, n) ||
        !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_E, e))
        return nullptr;
    std::unique_ptr<OSSL_PARAM, ParamFree> params(OSSL_PARAM_BLD_to_param(bld.get()));
    std::unique_ptr<EVP_PKEY_CTX, CtxFree> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) <= 0)
        return nullptr;
    EVP_PKEY* key = nullptr;
    if (EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0)
        return nullptr;
    return std::unique_ptr<EVP_PKEY, PkeyFree>(key);
}

} // namespace

ManageModel& ManageModel::instance() {
    static ManageModel model;
    return model;
}

QString ManageModel::docsStorageDirectory() const {
    QString folder = Paths::instance().documentsFolder();
    // Both fields are read on each call; until they are set, the result is the plain documents
    // folder.
    if (!isIOSVersion && !strAndroidDocsDirectoryName.isEmpty())
        folder += QLatin1Char('/') + strAndroidDocsDirectoryName;
    QDir().mkpath(folder);
    return folder;
}

// Compares the part after the last dot, respecting case, with arrDocFileExtensions. With "zorv" in
// that list, "a.b.zorv" gives "a.b", while "Plan.ZORV" comes back unchanged. An empty list strips
// nothing.
QString ManageModel::validateDocName(const QString& name) const {
    if (name.isEmpty() || !name.contains(QLatin1Char('.')))
        return name;
    QStringList parts = name.split(QLatin1Char('.'));
    if (!arrDocFileExtensions.contains(parts.last(), Qt::CaseSensitive))
        return name;
    parts.removeLast();
    return parts.join(QLatin1Char('.'));
}

QString ManageModel::passText(const QString& n, const QString& secret, const QString& user,
                              qint64 timeMs) {
    return n + QStringLiteral("\n") + secret + QStringLiteral("\n\n\n") + QString::number(timeMs) +
           QStringLiteral("\n\n") + user;
}

QString ManageModel::encPass(const QString& n, const QString& secret, const QString& user,
                             const QString& modulus, const QString& exponent) {
    return encPass(n, secret, user, modulus, exponent, QDateTime::currentMSecsSinceEpoch());
}

QString ManageModel::encPass(const QString& n, const QString& secret, const QString& user,
                             const QString& modulus, const QString& exponent, qint64 timeMs) {
    return encryptKey(passText(n, secret, user, timeMs), modulus, exponent);
}

QString ManageModel::encryptKey(const QString& text, const QString& modulus,
                                const QString& exponent) {
    const BnPtr n = hexNumber(modulus);
    const BnPtr e = hexNumber(exponent);
    if (!n || !e)
        return {};
    // A 1024-bit modulus gives 128 key bytes and blocks of 117, so 200 bytes of text become blocks
    // of 117 and 83 bytes, 256 bytes of output and 512 hex digits.
    const int keyBytes = BN_num_bytes(n.get());
    const int blockBytes = keyBytes - 11; // PKCS #1 v1.5 padding takes 11 bytes
    if (blockBytes <= 0)
        return {};
    const auto key = publicKey(n.get(), e.get());
    if (!key)
        return {};
    std::unique_ptr<EVP_PKEY_CTX, CtxFree> ctx(
        EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
        return {};

    // Blocks are cut by bytes, so a multi-byte character may be split between two of them; the
    // decrypted blocks must be joined before decoding UTF-8.
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    QByteArray block(keyBytes, '\0');
    for (qsizetype pos = 0; pos < bytes.size(); pos += blockBytes) {
        const qsizetype len = std::min<qsizetype>(blockBytes, bytes.size() - pos);
        // EVP_PKEY_encrypt reads outLen as the room in the buffer and overwrites it with the
        // length written, so it is set afresh for each block.
        size_t outLen = size_t(block.size());
        if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(block.data()), &outLen,
                             reinterpret_cast<const unsigned char*>(bytes.constData() + pos),
                             size_t(len)) <= 0)
            return {};
        out.append(block.constData(), qsizetype(outLen));
    }
    return QString::fromLatin1(out.toHex());
}

void ManageModel::clear() {
    strDocId.clear();
    strDocName.clear();
}

// strUserId needs clear() because KeptText ignores an empty assignment. The open document's name
// and id stay.
void ManageModel::signOut() {
    strUserId.clear();
    strUserName.clear();
    strSessionId.clear();
}

} // namespace zorv
