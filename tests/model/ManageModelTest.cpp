/*
 * Exercises the session state in ManageModel, its sign-in encryption and folder lookup, and the
 * image cache and trees in ZorvModel. Encryption is checked from the receiving side: a fresh RSA
 * key pair is made, its public values go to ManageModel as hexadecimal text, and the private key
 * decrypts the result. Both models are shared instances, so tests reset what they change, through
 * the fixture or by hand at their end.
 */
#include "model/ManageModel.h"

#include "model/ZorvModel.h"
#include "platform/Paths.h"
#include "platform/Xml.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

using namespace zorv;

namespace {

// Lets unique_ptr release the key through OpenSSL, which must free what it allocated.
struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;

// A throw-away RSA key pair and its public values as hexadecimal text.
struct TestKey {
    KeyPtr key;
    QString modulusHex;
    QString exponentHex;
    int bytes = 0;

    explicit TestKey(unsigned bits) : key(EVP_RSA_gen(bits)) {
        BIGNUM* n = nullptr;
        BIGNUM* e = nullptr;
        // Given a null pointer, the call allocates the number itself, so the constructor has to
        // free n and e, as well as the two hexadecimal strings.
        EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_RSA_N, &n);
        EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_RSA_E, &e);
        char* nh = BN_bn2hex(n);
        char* eh = BN_bn2hex(e);
        modulusHex = QString::fromLatin1(nh);
        exponentHex = QString::fromLatin1(eh);
        // The length of the modulus is also the length of one encrypted block: 128 bytes for 1024
        // bits, 64 for 512.
        bytes = BN_num_bytes(n);
        OPENSSL_free(nh);
        OPENSSL_free(eh);
        BN_free(n);
        BN_free(e);
    }

    // Decrypts block by block, as the server does.
    QByteArray decrypt(const QString& hex) const {
        const QByteArray cipher = QByteArray::fromHex(hex.toLatin1());
        QByteArray plain;
        for (qsizetype pos = 0; pos < cipher.size(); pos += bytes) {
            EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key.get(), nullptr);
            EVP_PKEY_decrypt_init(ctx);
            EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
            QByteArray block(bytes, '\0');
            // Goes in as the room in the buffer and comes back as the length of the decrypted
            // text, which is shorter than the block because of the padding.
            size_t len = size_t(bytes);
            const int rc = EVP_PKEY_decrypt(
                ctx, reinterpret_cast<unsigned char*>(block.data()), &len,
                reinterpret_cast<const unsigned char*>(cipher.constData() + pos), size_t(bytes));
            EVP_PKEY_CTX_free(ctx);
            // The context is already released here, so this early return leaks nothing. The text
            // returned cannot match the expected layout, so the test fails with a readable
            // message.
            if (rc <= 0)
                return "<decrypt failed>";
            plain += block.left(qsizetype(len));
        }
        return plain;
    }
};

class ManageModelTest : public testing::Test {
protected:
    void TearDown() override {
        ManageModel& m = ManageModel::instance();
        m.arrDocFileExtensions.clear();
        m.isIOSVersion = false;
        m.strAndroidDocsDirectoryName.clear();
        m.appStorageDirectory = QString();
        // Needed besides clear: assigning empty text to strUserId is ignored, so signOut is what
        // removes the user id.
        m.signOut();
        m.clear();
    }
};

} // namespace

TEST_F(ManageModelTest, EncPassDecryptsToTheSignInLayout) {
    struct Case {
        unsigned bits;
        QString n, secret, user;
        int blocks;
    };
    const QString longUser = QStringLiteral("someone.with.a.rather.long.name@example.org");
    // PKCS #1 padding takes 11 bytes of each block, so a 512-bit key carries 64 - 11 = 53. The
    // third text has 12 + 1 + 6 + 3 + 13 + 2 + 43 = 80 bytes, counting a 13-digit time, and needs
    // two blocks. The others fit into the 117 bytes of a 1024-bit key.
    const QList<Case> cases = {
        {1024, "a1b2c3", "pässword", "user@example.org", 1},
        {1024, "a1b2c3", "", "user@example.org", 1},  // empty secret keeps its line feeds
        {512, "a1b2c3d4e5f6", "secret", longUser, 2}, // 53 bytes a block
    };
    for (const Case& c : cases) {
        const TestKey key(c.bits);
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QString pass =
            ManageModel::encPass(c.n, c.secret, c.user, key.modulusHex, key.exponentHex);
        const qint64 after = QDateTime::currentMSecsSinceEpoch();

        EXPECT_TRUE(QRegularExpression("^[0-9a-f]+$").match(pass).hasMatch()) << c.bits;
        // Every byte becomes two hexadecimal digits, so two blocks of 64 bytes give 256
        // characters. Blocks are written at full length; a dropped leading zero would shift all
        // that follow.
        EXPECT_EQ(pass.size(), c.blocks * key.bytes * 2) << c.bits;

        const QString plain = QString::fromUtf8(key.decrypt(pass));
        // The layout is n, secret, time and user, separated by one, three and two line feeds. With
        // an empty secret, four line feeds stand in a row after n, and the second group captures
        // nothing.
        const QRegularExpression layout(QStringLiteral("^(.*)\\n(.*)\\n\\n\\n([0-9]+)\\n\\n(.*)$"),
                                        QRegularExpression::DotMatchesEverythingOption);
        const auto m = layout.match(plain);
        ASSERT_TRUE(m.hasMatch()) << plain.toStdString();
        EXPECT_EQ(m.captured(1), c.n);
        EXPECT_EQ(m.captured(2), c.secret);
        EXPECT_GE(m.captured(3).toLongLong(), before);
        EXPECT_LE(m.captured(3).toLongLong(), after);
        EXPECT_EQ(m.captured(4), c.user);
    }
}

TEST_F(ManageModelTest, EncPassDiffersFromCallToCall) {
    const TestKey key(1024);
    // The last argument fixes the time at 5, so both calls encrypt the same text and only the
    // random padding can differ.
    const QString a = ManageModel::encPass("n", "s", "u", key.modulusHex, key.exponentHex, 5);
    const QString b = ManageModel::encPass("n", "s", "u", key.modulusHex, key.exponentHex, 5);
    EXPECT_NE(a, b); // random filler
    EXPECT_EQ(key.decrypt(a), key.decrypt(b));
    EXPECT_EQ(key.decrypt(a), QByteArray("n\ns\n\n\n5\n\nu"));
}

TEST_F(ManageModelTest, UnusableKeyGivesEmptyText) {
    const TestKey key(512);
    // Unusable are empty values, text that is not hexadecimal throughout, even if just the last
    // character is wrong, a negative or zero modulus, and one too short for the padding: "ff" is a
    // single byte. Each gives empty text and no partial result.
    const QList<QPair<QString, QString>> keys = {
        {"", key.exponentHex},
        {key.modulusHex, ""},
        {"xyz", key.exponentHex},
        {key.modulusHex + "g", key.exponentHex},
        {"-" + key.modulusHex, "10001"},
        {"0", "10001"},
        {"ff", "10001"}, // too small to carry a padded block
    };
    for (const auto& [modulus, exponent] : keys)
        EXPECT_EQ(ManageModel::encryptKey("text", modulus, exponent), QString())
            << modulus.toStdString();
    // Upper-case digits are hexadecimal too.
    EXPECT_FALSE(ManageModel::encryptKey("text", key.modulusHex.toUpper(), "10001").isEmpty());
}

TEST_F(ManageModelTest, ValidateDocNameRemovesOnePackageExtension) {
    ManageModel& m = ManageModel::instance();
    m.arrDocFileExtensions = {"zorv"};
    // Only one extension at the very end goes, together with its dot, and the case must match. A
    // bare "zorv" has no dot and stays, while ".zorv" leaves nothing.
    const QList<QPair<QString, QString>> cases = {
        {"Plan.zorv", "Plan"},
        {"Plan", "Plan"},
        {"zorv", "zorv"},
        {"a.b.zorv", "a.b"},
        {"a.zorv.zorv", "a.zorv"},
        {"Plan.ZORV", "Plan.ZORV"},
        {"Plan.pdf", "Plan.pdf"},
        {".zorv", ""},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(m.validateDocName(in), out) << in.toStdString();
    // Null stays null and empty stays empty, so a caller can still tell a missing name from a
    // blank one.
    EXPECT_TRUE(m.validateDocName(QString()).isNull());
    EXPECT_FALSE(m.validateDocName(QStringLiteral("")).isNull());
}

TEST_F(ManageModelTest, UserIdSurvivesEmptyAssignmentUntilSignOut) {
    ManageModel& m = ManageModel::instance();
    m.strUserId = QStringLiteral("42");
    m.strUserName = QStringLiteral("a@b.c");
    m.strSessionId = QStringLiteral("s");
    // Neither a null nor an empty string may wipe the known id; a non-empty one replaces it, and
    // signOut clears it.
    m.strUserId = QString();
    m.strUserId = QStringLiteral("");
    EXPECT_EQ(m.strUserId.value(), QStringLiteral("42"));
    m.strUserId = QStringLiteral("43");
    EXPECT_EQ(m.strUserId.value(), QStringLiteral("43"));
    m.signOut();
    EXPECT_TRUE(m.strUserId.isEmpty());
    EXPECT_TRUE(m.strUserName.isEmpty());
    EXPECT_TRUE(m.strSessionId.isEmpty());
}

TEST_F(ManageModelTest, DocumentsFolderPerSystemCreatedOnRead) {
    ManageModel& m = ManageModel::instance();
    const QString documents = Paths::instance().documentsFolder();
    m.strAndroidDocsDirectoryName = QStringLiteral("zorv Presentation");

    const QString android = documents + "/zorv Presentation";
    // Shows that reading docsStorageDirectory is what creates the folder.
    EXPECT_FALSE(QFileInfo::exists(android));
    EXPECT_EQ(m.docsStorageDirectory(), android);
    EXPECT_TRUE(QFileInfo(android).isDir());

    // With this flag set, the documents folder itself is used and the Android folder name is
    // ignored.
    m.isIOSVersion = true;
    EXPECT_EQ(m.docsStorageDirectory(), documents);
}

TEST_F(ManageModelTest, DocumentsFolderThatCannotBeMadeIsStillNamed) {
    ManageModel& m = ManageModel::instance();
    const QString documents = Paths::instance().documentsFolder();
    QFile blocker(documents + "/zorv Presentation");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    m.strAndroidDocsDirectoryName = QStringLiteral("zorv Presentation");
    // The path comes back even though no folder could be made, so a caller cannot take it as proof
    // that the folder exists.
    EXPECT_EQ(m.docsStorageDirectory(), documents + "/zorv Presentation");
}

TEST_F(ManageModelTest, StorageFolderFallsBackToThePlatformFolder) {
    ManageModel& m = ManageModel::instance();
    EXPECT_EQ(m.appStorageDirectory.path(), Paths::instance().storageFolder());
    m.appStorageDirectory = QStringLiteral("/tmp/elsewhere");
    EXPECT_EQ(m.appStorageDirectory + "/veskTemp/", QStringLiteral("/tmp/elsewhere/veskTemp/"));
    // A null assignment does not leave an empty path; it brings back the platform folder.
    m.appStorageDirectory = QString();
    EXPECT_EQ(QString(m.appStorageDirectory), Paths::instance().storageFolder());
}

TEST_F(ManageModelTest, ClearForgetsTheOpenPresentationOnly) {
    ManageModel& m = ManageModel::instance();
    m.strDocName = "Plan";
    m.strDocId = "7";
    m.strUserName = "u";
    m.clear();
    EXPECT_TRUE(m.strDocName.isEmpty());
    EXPECT_TRUE(m.strDocId.isEmpty());
    // The signed-in user outlives the open presentation; signOut is the call that ends the
    // session.
    EXPECT_EQ(m.strUserName, QStringLiteral("u"));
}

TEST(ZorvModelTest, ClearFreesTheImageCacheAndKeepsTheRest) {
    ZorvModel& z = ZorvModel::instance();
    QImage image(4, 4, QImage::Format_ARGB32);
    z.arrAllImages.insert("Pictures/a.png", {image, "Pictures/a.png", true});
    z.arrAllImages.insert("Pictures/b.png", {}); // already freed
    QObject loader;
    // The queue points to an object on this test's stack, so clear may drop the entry but must not
    // delete the loader.
    z.arrLoadAssetsQueue.insert("Pictures/c.png", &loader);
    z.arrAsset.append(1);
    z.arrAllSnapShots = {QByteArray("jpeg")};
    z.arrAllFonts.insert("font.swf", 1);
    QDomDocument doc;
    doc.appendChild(doc.createElement("slides"));
    z.xmlDocContent = doc.documentElement();
    z.hasChanges = true;

    z.clear();
    EXPECT_TRUE(z.arrAllImages.isEmpty());
    EXPECT_TRUE(z.arrLoadAssetsQueue.isEmpty());
    EXPECT_TRUE(z.arrAsset.isEmpty());
    EXPECT_EQ(z.arrAllSnapShots.size(), 1);
    EXPECT_EQ(z.arrAllFonts.size(), 1);
    EXPECT_EQ(z.xmlDocContent.tagName(), QStringLiteral("slides"));
    EXPECT_TRUE(z.hasChanges);

    // This test has no fixture, and clear keeps these members by design, so they are emptied by
    // hand for later tests.
    z.arrAllSnapShots.clear();
    z.arrAllFonts.clear();
    z.xmlDocContent = {};
    z.hasChanges = false;
}

TEST(ZorvModelTest, TreesKeepTheirDocument) {
    ZorvModel& z = ZorvModel::instance();
    // The parse result is a temporary that is gone after this statement. The model's tree has to
    // hold on to its document itself, because new elements can only be created through it.
    z.xmlDocContent = Xml::parse(QByteArray("<slides><slide/></slides>")).value().documentElement();
    QDomDocument doc = z.xmlDocContent.ownerDocument();
    ASSERT_FALSE(doc.isNull());
    z.xmlDocContent.firstChildElement().appendChild(doc.createElement("title"));
    EXPECT_EQ(Xml::toCompactString(z.xmlDocContent),
              QStringLiteral("<slides><slide><title/></slide></slides>"));
    z.xmlDocContent = {};
    EXPECT_TRUE(z.xmlDocContent.isNull());
    // Assigning an empty tree lets go of the document together with the root element.
    EXPECT_TRUE(z.xmlDocContent.document().isNull());
}
