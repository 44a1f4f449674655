// The loopback document server's presentation store, driven through the
// client as the document list, the share popup, the editor and the theme
// download use it.
#include "ServerFixture.h"
#include "docserver/ZipBytes.h"
#include "model/QZEventConstants.h"
#include "store/server/DataController.h"
#include "store/server/ValidateResponse.h"

#include <QDomElement>
#include <QUrl>

namespace zorv::test {
namespace {

class DocServerFlow : public ServerTest {
protected:
    // The steps depend on each other. The base SetUp creates the server and signs the model out,
    // the account has to exist before the login is sent, and the log has to listen before
    // loginUser so that the success event is not missed.
    void SetUp() override {
        ServerTest::SetUp();
        server->addAccount("ann@example.com", "pw");
        EventLog ok(&ValidateLogin::instance(), QZEventConstants::EVENT_LOGIN_SUCCESS);
        ValidateLogin::instance().loginUser("ann@example.com", "pw");
        ASSERT_TRUE(waitFor([&] { return ok.count() == 1; }));
    }
    // Sends one request through DataController and blocks until its callback has run, so a test
    // reads as a plain sequence of steps. If no answer comes, the expectation fails and the caller
    // gets an empty map, in which isSuccess and xmlResult have nothing to find.
    QVariantMap call(const QString& endpoint, const HttpFields& query,
                     const DataController::FormFields& form = {}) {
        std::optional<QVariantMap> result;
        DataController::request(DataController::address(endpoint, query), form,
                                [&](const QVariantMap& r) { result = r; });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        return result.value_or(QVariantMap());
    }
    // The counterpart of call for replies that are archives or pictures: it goes straight to
    // HttpClient and returns the body untouched, without the reply rules. The form is sent only
    // when post is true; a GET ignores it.
    Result<HttpReply> bytes(const QString& endpoint, const HttpFields& query,
                            const HttpFields& form = {}, bool post = false) {
        std::optional<Result<HttpReply>> result;
        const QUrl url(DataController::address(endpoint, query));
        const auto done = [&](const Result<HttpReply>& r) { result = r; };
        if (post)
            HttpClient::instance().postForm(url, form, done);
        else
            HttpClient::instance().get(url, done);
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        // A missing answer becomes a failed Result, so a caller's ok() check reports it in the
        // same way as a refused request.
        return result.value_or(Result<HttpReply>::fail(QStringLiteral("no answer")));
    }
    static QString ts() { return DataController::timeStampText(); }
};

TEST_F(DocServerFlow, UploadListShareRenameDuplicateDownloadDelete) {
    const std::string package = ZipBytes::zip({{"content.xml", "<slides theme=\"marvel\"/>"},
                                               {"META-INF/manifest.xml", "<manifest/>"},
                                               {"Pictures/p1.png", "PNGDATA"}});
    // The archive is binary, so it is sent as base64 text inside an ordinary form field.
    auto r = call("secureDocumentNewDocImportAIRX.do", {{"timeStamp", ts()}},
                  {{"docName", "Q3 plan"},
                   {"docType", "ZORV"},
                   {"zippedData", QByteArray::fromStdString(package).toBase64()}});
    ASSERT_TRUE(ValidateResponse::isSuccess(r));
    const QString id = ValidateResponse::xmlResult(r).firstChildElement("doc").attribute("id");
    // An assertion, because the next lines dereference the optional.
    ASSERT_TRUE(server->presentation(id).has_value());
    EXPECT_EQ(server->presentation(id)->parts.value("Pictures/p1.png"), "PNGDATA");

    // Here the id and the flag go in the form and the query stays empty, while the rename below
    // puts its values in the query.
    r = call("updateDocSharedUsersX.do", {}, {{"docId", id}, {"v", ts()}, {"publicDoc", true}});
    EXPECT_TRUE(ValidateResponse::isSuccess(r));
    EXPECT_TRUE(server->presentation(id)->isPublic);
    // The ampersand tests the encoding: sent raw, it would end the value after "Q3 " and start
    // another parameter.
    r = call("renameX.do", {{"docId", id}, {"newName", "Q3 & Q4 plan"}});
    EXPECT_EQ(server->presentation(id)->name, "Q3 & Q4 plan");

    r = call("secureDocumentCloneDocX.do",
             {{"docID", id}, {"docName", "Copy"}, {"docType", "zorv"}, {"v", ts()}});
    const QString copy = ValidateResponse::xmlResult(r).firstChildElement("doc").attribute("id");
    ASSERT_TRUE(server->presentation(copy).has_value());
    // The clone needs an id of its own, since the delete at the end is aimed at the copy by id.
    EXPECT_NE(copy, id);

    const Result<HttpReply> package2 =
        bytes("exportDoc.do", {{"docId", id}, {"exportDocType", "zorv"}});
    ASSERT_TRUE(package2.ok());
    const auto entries = ZipBytes::unzip(package2.value().body.toStdString());
    ASSERT_TRUE(entries.has_value());
    // The three uploaded entries come back: content, manifest and picture.
    EXPECT_EQ(entries->size(), 3u);

    const Result<HttpReply> picture =
        bytes("getDocResource.do", {{"docId", id}, {"fileName", "Pictures/p1.png"}});
    EXPECT_EQ(picture.value().body, "PNGDATA");

    r = call("deleteDocsX.do", {{"docIds", copy}, {"v", ts()}});
    EXPECT_TRUE(ValidateResponse::isSuccess(r));
    EXPECT_FALSE(server->presentation(copy).has_value());
}

TEST_F(DocServerFlow, DetailsPartsAndVersionStamp) {
    const QString id = server->addPresentation(
        "Deck", {{"content.xml", "<slides/>"}, {"META-INF/manifest.xml", "<manifest/>"}},
        "ann@example.com");
    auto r = call("getDocumentUnifiedDetailsX.do", {{"docId", id}, {"v", ts()}});
    ASSERT_TRUE(ValidateResponse::isSuccess(r));
    const QDomElement root = ValidateResponse::xmlResult(r);
    EXPECT_EQ(root.firstChildElement("document").attribute("name"), "Deck");
    EXPECT_FALSE(root.firstChildElement("timestamp").text().isEmpty());
    // The stamp is read from docinfo, then its first child element whatever that is called, then
    // tsRef. It is compared with the store and sent back as "v" in the download.
    const QString stamp =
        root.firstChildElement("docinfo").firstChildElement().firstChildElement("tsRef").text();
    EXPECT_EQ(stamp, server->presentation(id)->stamp);
    EXPECT_EQ(root.firstChildElement("permissions").attribute("owner"), "true");

    // Each wanted part is a resourcePath[k] and filter[k] pair counted from zero, so two pairs
    // must give two archive entries.
    const Result<HttpReply> zip = bytes("downloadDocumentResourceZip.do", {},
                                        {{"docId", id},
                                         {"v", stamp},
                                         {"resourcePath[0]", "content.xml"},
                                         {"filter[0]", "include"},
                                         {"resourcePath[1]", "META-INF/manifest.xml"},
                                         {"filter[1]", "include"}},
                                        true);
    const auto parts = ZipBytes::unzip(zip.value().body.toStdString());
    ASSERT_TRUE(parts.has_value());
    ASSERT_EQ(parts->size(), 2u);
    // Entry names in this archive begin with a slash, although the part was asked for without one.
    EXPECT_EQ(parts->at(0).first, "/content.xml");

    // The batch holds only the changed part, with new content that can be told from the old.
    const std::string batch = ZipBytes::zip({{"content.xml", "<slides theme=\"x\"/>"}});
    r = call("saveDocResourceZip.do", {{"timeStamp", ts()}, {"docId", id}},
             {{"fileContent", QByteArray::fromStdString(batch).toBase64()}});
    EXPECT_TRUE(ValidateResponse::isSuccess(r));
    EXPECT_EQ(server->presentation(id)->parts.value("content.xml"), "<slides theme=\"x\"/>");
    // Saving must move the stamp on, so the value read before the save no longer matches.
    EXPECT_NE(server->presentation(id)->stamp, stamp);

    // An empty batch is an archive all the same.
    const std::string empty = ZipBytes::zip({});
    // An engaged but empty list is different from no list at all, which is how unzip reports an
    // archive it can't read.
    ASSERT_TRUE(ZipBytes::unzip(empty).has_value());
    EXPECT_TRUE(ZipBytes::unzip(empty)->empty());
    r = call("saveDocResourceZip.do", {{"timeStamp", ts()}, {"docId", id}},
             {{"fileContent", QByteArray::fromStdString(empty).toBase64()}});
    EXPECT_TRUE(ValidateResponse::isSuccess(r));

    // Someone else's private presentation: no right to open.
    const QString other = server->addPresentation("Theirs", {}, "bob@example.com");
    r = call("getDocumentUnifiedDetailsX.do", {{"docId", other}, {"v", ts()}});
    // The refusal is read from the code attribute of the reply's root element.
    EXPECT_EQ(ValidateResponse::xmlResult(r).attribute("code"), "IGN028");
}

TEST_F(DocServerFlow, ThemeCatalogueAndBundleWithAOneTimePass) {
    auto r = call("getThemes.do", {}, {{"userId", ManageModel::instance().strUserId.value()}});
    EXPECT_FALSE(ValidateResponse::xmlResult(r).firstChildElement("themes").isNull());

    server->addBundle("T100", "BUNDLEBYTES");
    r = call("getAuthKeyX.do", {{"cet", ts()}});
    const QDomElement key = ValidateResponse::xmlResult(r);
    const QString n = key.firstChildElement("n").text();
    // The pass is computed from the n, pm and pe values of the getAuthKeyX.do reply together with
    // the bundle id and an address. The same n is then sent beside the pass.
    const QString pass =
        ManageModel::encPass(n, "T100", "themes@example.com", key.firstChildElement("pm").text(),
                             key.firstChildElement("pe").text());
    const Result<HttpReply> bundle =
        bytes("downLoadBundle.do",
              {{"bundleId", "T100"}, {"pass", pass}, {"n", n}, {"device", "android"}});
    EXPECT_EQ(bundle.value().body, "BUNDLEBYTES");
    // The one-time value opens one pass only.
    const Result<HttpReply> again =
        bytes("downLoadBundle.do",
              {{"bundleId", "T100"}, {"pass", pass}, {"n", n}, {"device", "android"}});
    // The second refusal arrives as an XML body with status 1, so it is recognised by its text and
    // not by a failed transfer.
    EXPECT_TRUE(again.value().body.contains("status=\"1\""));
}

} // namespace
} // namespace zorv::test
