// The server document list request: sort orders and filters.
#include "ServerFixture.h"
#include "model/QZEventConstants.h"
#include "store/server/DocumentListController.h"
#include "store/server/ValidateResponse.h"

#include <QDomElement>

namespace zorv::test {
namespace {

// The fixture leaves the client signed out. Requests are still recorded by the server then, so the
// sort and filter tests can examine what was sent without needing a successful reply.
class DocumentList : public ServerTest {
protected:
    // One list request; returns what the server received.
    DocServer::Request ask(DocumentListController& list, const QString& context,
                           const QString& type, const QString& sortKey,
                           const QString& workspace = {}, const QString& favourite = {}) {
        // The log lives for one call, so waiting for a count of one concerns this request even
        // when the same controller is used several times.
        EventLog log(&list, QZEventConstants::EVENT_REQ_RESULT);
        const int before = server->countOf("getDocumentsX.do");
        list.getDocumentList(context, type, sortKey, workspace, favourite);
        EXPECT_TRUE(waitFor([&] { return log.count() == 1; }));
        // The reply is kept aside because the return value is already taken by the recorded
        // request.
        lastResult = log.last();
        const auto sent = server->requestsTo("getDocumentsX.do");
        EXPECT_EQ(sent.size(), before + 1);
        // With nothing recorded the index is -1, and value() then gives a default Request instead
        // of reading out of range.
        return sent.value(sent.size() - 1);
    }
    QVariantMap lastResult;
};

TEST_F(DocumentList, EachSortFieldAlternatesOnItsOwn) {
    // One controller serves all steps because it holds the sort directions. Name goes ASC, DESC,
    // ASC over its three uses, and the createdate request in between starts at ASC without
    // disturbing that sequence.
    DocumentListController list;
    struct {
        const char* key;
        const char* sortBy;
        const char* order;
    } const steps[] = {
        {"name", "doc.name", "ASC"},
        {"name", "doc.name", "DESC"},
        {"createdate", "doc.createdon", "ASC"},
        {"name", "doc.name", "ASC"},
        {"author", "doc.owner", "ASC"},
        {"createdate", "doc.createdon", "DESC"},
        {"author", "doc.owner", "DESC"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        const auto sent = ask(list, "all", "zorv", s.key);
        EXPECT_EQ(sent.formValue("sortBy"), s.sortBy);
        EXPECT_EQ(sent.formValue("sortOrder"), s.order);
    }
}

TEST_F(DocumentList, UnknownSortKeyAsksNewestFirstAndKeepsTheFlags) {
    DocumentListController list;
    ask(list, "all", "zorv", "name");
    const auto sent = ask(list, "all", "zorv", "size");
    EXPECT_EQ(sent.formValue("sortBy"), "doc.createdon");
    EXPECT_EQ(sent.formValue("sortOrder"), "DESC");
    // The first name request went out as ASC and left this flag set for the next one. The "size"
    // request must not touch it, nor set isDateDesc although it sorts by date descending.
    EXPECT_TRUE(list.isNameDesc);
    EXPECT_FALSE(list.isDateDesc);
    EXPECT_FALSE(list.isAuthorDesc);
}

// An absent filter leaves no gap in the numbering: with a type and a favourite but no workspace,
// the favourite takes index 1, not 2.
TEST_F(DocumentList, FiltersAreNumberedFromZeroInTheirOrder) {
    struct {
        const char* type;
        const char* workspace;
        const char* favourite;
        QStringList names;
        QStringList values;
    } const cases[] = {
        {"zorv", "", "", {"doc.type"}, {"zorv"}},
        {"", "w7", "", {"doc.workspace_id"}, {"w7"}},
        {"zorv", "", "true", {"doc.type", "doc.is_favourite"}, {"zorv", "true"}},
        {"zorv",
         "w7",
         "true",
         {"doc.type", "doc.workspace_id", "doc.is_favourite"},
         {"zorv", "w7", "true"}},
        {"", "", "", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.join(","));
        DocumentListController list;
        const auto sent = ask(list, "all", c.type, "name", c.workspace, c.favourite);
        QStringList names, values;
        // Counting stops at the first missing index, so a gap would shorten the collected lists
        // and fail the comparison.
        for (int k = 0; sent.hasForm(QStringLiteral("filterName[%1]").arg(k)); ++k) {
            names << sent.formValue(QStringLiteral("filterName[%1]").arg(k));
            values << sent.formValue(QStringLiteral("filterValue[%1]").arg(k));
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(values, c.values);
        // Each filter makes one name and one value field, so three filters give six. This total
        // also catches fields left beyond a gap, which the loop above can't see.
        EXPECT_EQ(sent.formNames().filter("filter").size(), 2 * c.names.size());
    }
}

TEST_F(DocumentList, DefaultsAndTheWholeRequest) {
    DocumentListController list;
    EventLog log(&list, QZEventConstants::EVENT_REQ_RESULT);
    list.getDocumentList();
    ASSERT_TRUE(waitFor([&] { return log.count() == 1; }));
    const auto sent = server->requestsTo("getDocumentsX.do").value(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_TRUE(sent.query.isEmpty());
    // The exact list also shows that a call without arguments sends no filter fields.
    EXPECT_EQ(sent.formNames(), QStringList({"context", "sortBy", "sortOrder", "timeStamp"}));
    EXPECT_EQ(sent.formValue("context"), "sharedByMe");
    EXPECT_EQ(sent.formValue("sortBy"), "doc.createdon");
    EXPECT_EQ(sent.formValue("sortOrder"), "ASC");
    bool number = false;
    // The lower bound requires milliseconds, as a count of seconds would be far too small. The
    // conversion also fails if the number was written with an exponent.
    EXPECT_GT(sent.formValue("timeStamp").toLongLong(&number), 1600000000000LL);
    EXPECT_TRUE(number);
    // Signed out: the server says the session is over.
    EXPECT_EQ(log.last().value("type"), "sessionTimeOut");
}

TEST_F(DocumentList, SignedInUserGetsTheirPresentations) {
    server->addAccount("ann@example.com", "pw");
    // Beta is added before alpha, and a capital B sorts before a small a by character code. The
    // expected order alpha, Beta therefore needs a sort that ignores case.
    server->addPresentation("Beta", {{"content.xml", "<slides/>"}}, "ann@example.com");
    server->addPresentation("alpha", {{"content.xml", "<slides/>"}}, "ann@example.com");
    server->addPresentation("Other", {{"content.xml", "<slides/>"}}, "bob@example.com");
    auto& login = ValidateLogin::instance();
    EventLog ok(&login, QZEventConstants::EVENT_LOGIN_SUCCESS);
    login.loginUser("ann@example.com", "pw");
    ASSERT_TRUE(waitFor([&] { return ok.count() == 1; }));

    DocumentListController list;
    ask(list, "all", "zorv", "name");
    ASSERT_EQ(lastResult.value("result"), "Success");
    const QDomElement documents =
        ValidateResponse::xmlResult(lastResult).firstChildElement("documents");
    QStringList names;
    // Steps only through document elements, so anything else under documents is passed over.
    for (QDomElement d = documents.firstChildElement("document"); !d.isNull();
         d = d.nextSiblingElement("document")) {
        names << d.attribute("name");
        EXPECT_FALSE(d.attribute("id").isEmpty());
        EXPECT_FALSE(d.firstChildElement("properties").firstChildElement("size").isNull());
    }
    // Bob's presentation must be absent even though the context asked for is "all".
    EXPECT_EQ(names, QStringList({"alpha", "Beta"}));
}

} // namespace
} // namespace zorv::test
