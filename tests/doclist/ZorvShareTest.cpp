/*
 * Tests the share popup against a loopback document server: publishing a document, withdrawing it,
 * copying its link and opening two share pages. SetUp signs in, stores a document on the server,
 * names it in ManageModel and only then creates the popup, while a fake browser records the
 * addresses to be opened. A tap on the main button sends a request, and the popup changes when the
 * reply arrives, so the tests wait for a condition before they look. They compare the popup's own
 * state with what the server holds and with the form fields it received. TearDown restores the
 * shared browser and the transfer timeout.
 */
#include "doclist/ZorvShare.h"

#include "DocListServerFixture.h"
#include "doclist/ZorvShare.h"
#include "doubles/FakeSystemBrowser.h"
#include "store/server/DataController.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QUrlQuery>

using namespace zorv;
using zorv::test::DocServer;
using zorv::test::waitFor;

namespace {

class ZorvShareTest : public zorv::test::DocListServerFixture {
protected:
    void SetUp() override {
        DocListServerFixture::SetUp();
        // Shortens the wait for replies that do not come. HttpClient is shared by the whole
        // process, so TearDown has to put the default back.
        HttpClient::instance().setTransferTimeout(3000);
        signIn();
        docId = server.addPresentation(QStringLiteral("Quarterly"),
                                       {{QStringLiteral("content.xml"), QByteArray("<slides/>")}},
                                       kUser);
        ManageModel::instance().strDocName = QStringLiteral("Quarterly");
        ManageModel::instance().strDocId = docId;
        auto fake = std::make_unique<FakeSystemBrowser>();
        // Ownership moves to SystemBrowser on the next line; this plain pointer only lets the
        // tests read openedUrls and must not be used once TearDown has replaced the instance.
        browser = fake.get();
        SystemBrowser::setInstance(std::move(fake));
        // As the shell opens it: modal in the popup layer, its width set, its own height.
        popup = dynamic_cast<ZorvShare*>(ZorvSharePopup::create().release());
        // If the created object is not a ZorvShare, SetUp stops here with popup null, which is why
        // TearDown tests it first.
        ASSERT_NE(popup, nullptr);
        PopUpManager::instance().addPopUp(popup, screenOwner(), true);
        popup->setWidth(400);
        popup->setPos(312, 200);
        // Taken after the width is set, as the base value for checking that the popup grows when
        // shared and returns to exactly this height.
        openedHeight = popup->height();
    }
    void TearDown() override {
        // A QPointer becomes null when its object is destroyed, so this also skips a popup that is
        // already gone.
        if (popup) {
            popup->closePopup();
            PopUpManager::instance().removePopUp(popup);
        }
        SystemBrowser::setInstance(nullptr);
        HttpClient::instance().setTransferTimeout(HttpClient::DEFAULT_TRANSFER_TIMEOUT_MS);
        DocListServerFixture::TearDown();
    }
    // Asks the controllers below the popup whether one is still busy. It is also true when there
    // is no controller at all, so call it only after a tap has started a request.
    bool repliesIn() const {
        for (auto* c : popup->findChildren<DataController*>())
            if (c->isBusy())
                return false;
        return true;
    }
    void tapMain() { clickOn(popup->mainButton()); }
    // Reads the server's record and not the popup's flag, so a test can tell a real change from
    // one that is merely displayed.
    bool docIsPublic() const { return server.presentation(docId)->isPublic; }
    // Lists the publicDoc values in the order the server lists the requests, which lets a test
    // check the sequence of taps.
    QStringList sentPublicDoc() const {
        QStringList out;
        for (const auto& r : server.requestsTo(QStringLiteral("updateDocSharedUsersX.do")))
            out << r.formValue(QStringLiteral("publicDoc"));
        return out;
    }
    QString expectedLink() const { return server.baseUrl() + "openWebDoc.do?docId=" + docId; }

    QString docId;
    FakeSystemBrowser* browser = nullptr;
    QPointer<ZorvShare> popup;
    double openedHeight = 0;
};

TEST_F(ZorvShareTest, SharesThenStopsSharingAndShrinksBack) {
    EXPECT_FALSE(popup->isPublicDoc());
    EXPECT_EQ(popup->statusLine()->text(), "This zorv is currently not shared");
    EXPECT_EQ(popup->mainButton()->label(), "Share this zorv");
    EXPECT_EQ(popup->mainButton()->toolTip(), "Publish your zorv");
    EXPECT_EQ(popup->linkField(), nullptr);
    EXPECT_GT(openedHeight, 0);

    tapMain();
    ASSERT_TRUE(waitFor([&] { return popup->isPublicDoc(); }));
    EXPECT_TRUE(docIsPublic());
    EXPECT_EQ(popup->statusLine()->text(), "This zorv is currently public");
    EXPECT_EQ(popup->mainButton()->label(), "Stop sharing this zorv");
    EXPECT_EQ(popup->mainButton()->getStyle("backgroundColor").toUInt(), 0xFD694Bu);
    ASSERT_NE(popup->linkField(), nullptr);
    EXPECT_EQ(popup->linkField()->text(), expectedLink());
    EXPECT_GT(popup->height(), openedHeight);
    // The rows lie inside the grown popup.
    const QRectF inside(0, 0, popup->width(), popup->height());
    // Tests one point just inside the top left corner of each button, converted to the popup's
    // coordinates. It proves that the rows start within the grown height, not that they fit
    // completely.
    for (QGraphicsItem* row : {static_cast<QGraphicsItem*>(popup->copyButton()),
                               static_cast<QGraphicsItem*>(popup->facebookButton()),
                               static_cast<QGraphicsItem*>(popup->twitterButton())})
        EXPECT_TRUE(inside.contains(row->mapToParent(QPointF(1, 1)))) << row;

    tapMain();
    ASSERT_TRUE(waitFor([&] { return !popup->isPublicDoc(); }));
    EXPECT_FALSE(docIsPublic());
    EXPECT_EQ(popup->statusLine()->text(), "This zorv is currently not shared");
    EXPECT_EQ(popup->mainButton()->label(), "Share this zorv");
    EXPECT_FALSE(popup->mainButton()->getStyle("backgroundColor").toUInt() == 0xFD694Bu);
    EXPECT_EQ(popup->linkField(), nullptr);
    EXPECT_EQ(popup->copyButton(), nullptr);
    // The height must come back exactly, so a row that is removed but still counted in the layout
    // shows up here.
    EXPECT_DOUBLE_EQ(popup->height(), openedHeight);
    // The form field is the text "true" or "false", with the id and a time stamp.
    EXPECT_EQ(sentPublicDoc(), (QStringList{"true", "false"}));
    for (const auto& r : server.requestsTo(QStringLiteral("updateDocSharedUsersX.do"))) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.formValue("docId"), docId);
        // A time stamp counted in seconds would be about a thousand times too small to pass, so
        // this also fixes the unit as milliseconds.
        EXPECT_GT(r.formValue("v").toLongLong(), 1600000000000LL);
    }
}

TEST_F(ZorvShareTest, TwoTapsBeforeTheFirstReplyBuildTheRowsOnce) {
    tapMain();
    tapMain();
    // The server must have seen both requests before repliesIn() is asked, or an early look could
    // find no busy controller and pass too soon.
    ASSERT_TRUE(waitFor([&] { return server.countOf("updateDocSharedUsersX.do") == 2; }));
    ASSERT_TRUE(waitFor([&] { return repliesIn(); }));
    // The popup becomes public on a reply and not on the tap, so the second tap still asks for
    // "true" instead of taking the first one back.
    EXPECT_EQ(sentPublicDoc(), (QStringList{"true", "true"}));
    EXPECT_TRUE(popup->isPublicDoc());
    int fields = 0, copies = 0;
    for (QGraphicsItem* item : popup->childItems()) {
        // Each comparison adds 0 or 1. Counting the child items finds a doubled row that
        // linkField() and copyButton() could not reveal, as they return a single item.
        fields += dynamic_cast<SpriteTextFeild*>(item) != nullptr;
        auto* b = dynamic_cast<UIButton*>(item);
        copies += b && b->label() == "Copy";
    }
    EXPECT_EQ(fields, 1);
    EXPECT_EQ(copies, 1);
}

TEST_F(ZorvShareTest, CopyPutsThePublicLinkEvenAfterTheFieldWasEdited) {
    tapMain();
    ASSERT_TRUE(waitFor([&] { return popup->isPublicDoc(); }));
    // Puts a known other text on the clipboard, so a link left there by an earlier test cannot
    // make this one pass.
    QGuiApplication::clipboard()->setText("something else");
    popup->linkField()->setText("http://elsewhere.example/typed");
    clickOn(popup->copyButton());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expectedLink());
}

TEST_F(ZorvShareTest, BothSharePagesCarryTheCopiedLinkByTheirQueryRules) {
    tapMain();
    ASSERT_TRUE(waitFor([&] { return popup->isPublicDoc(); }));
    clickOn(popup->copyButton());
    const QString copied = QGuiApplication::clipboard()->text();
    clickOn(popup->facebookButton());
    clickOn(popup->twitterButton());
    ASSERT_EQ(browser->openedUrls.size(), 2);
    // Encodes the link's own reserved characters as well: its "?docId=" becomes "%3FdocId%3D" and
    // cannot be taken for a part of the outer query.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(copied));

    const QUrl facebook = browser->openedUrls[0];
    EXPECT_EQ(facebook.toString(QUrl::FullyEncoded),
              "https://www.facebook.com/sharer.php?t=Check%20this%20out%20&u=" + encoded +
                  "&t=zorv");
    const QUrlQuery fq(facebook);
    // The key "t" occurs twice, so the items are compared by position; a lookup by key would hide
    // one of them.
    const auto items = fq.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], qMakePair(QString("t"), QString("Check this out ")));
    EXPECT_EQ(items[1], qMakePair(QString("u"), copied));
    EXPECT_EQ(items[2], qMakePair(QString("t"), QString("zorv")));

    const QUrl twitter = browser->openedUrls[1];
    EXPECT_EQ(twitter.toString(QUrl::FullyEncoded),
              "https://twitter.com/home/?status=Check+this+out+" + encoded + "+zorv");
    // QUrlQuery does not read "+" as a blank, so the value is fetched still encoded. Plus signs
    // are replaced before percent codes are decoded; the other way round, a "%2B" would first
    // become "+" and then wrongly a blank.
    QString status = QUrlQuery(twitter).queryItemValue("status", QUrl::FullyEncoded);
    status.replace('+', ' ');
    EXPECT_EQ(QUrl::fromPercentEncoding(status.toLatin1()), "Check this out " + copied + " zorv");
}

TEST_F(ZorvShareTest, AFailedRequestChangesNothingAndTheButtonStaysUsable) {
    struct Case {
        const char* name;
        DocServer::Fault fault;
    };
    const QList<Case> cases = {
        {"session timed out", DocServer::Fault::status1("IGN019", "Your session has expired")},
        {"constraint", DocServer::Fault::status1("IGN021", "Constraint violated")},
        {"server failure", DocServer::Fault::status2("Down for maintenance")},
        {"not xml", DocServer::Fault::notXml()},
        {"http error", DocServer::Fault::httpError(503)},
        {"dropped", DocServer::Fault::drop()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fault holds for one request, so each pass sets its own and the plain tap after the
        // loop meets a working server.
        server.setFault("updateDocSharedUsersX.do", c.fault.once());
        tapMain();
        // Nothing in the popup is expected to change, so the end of the request is the only thing
        // to wait for.
        ASSERT_TRUE(waitFor([&] { return repliesIn(); }));
        EXPECT_FALSE(popup->isPublicDoc());
        EXPECT_EQ(popup->linkField(), nullptr);
        EXPECT_DOUBLE_EQ(popup->height(), openedHeight);
        EXPECT_TRUE(popup->mainButton()->isEnabled());
    }
    tapMain();
    EXPECT_TRUE(waitFor([&] { return popup->isPublicDoc(); }));
}

TEST_F(ZorvShareTest, AReplyAfterCloseChangesNothing) {
    server.setFault("updateDocSharedUsersX.do", DocServer::Fault::hang());
    tapMain();
    // The request has to be at the server before the popup closes; otherwise there would be no
    // held reply to release afterwards.
    ASSERT_TRUE(waitFor([&] { return server.countOf("updateDocSharedUsersX.do") == 1; }));
    popup->closePopup();
    server.releaseHanging();
    QElapsedTimer t;
    t.start();
    // No condition can signal that nothing happens, so events are processed for 300 ms to give the
    // late reply time to arrive.
    while (t.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(popup->isPublicDoc());
    EXPECT_TRUE(popup->childItems().isEmpty());
}

// The popup draws its white panel with a dark border, in both states.
TEST_F(ZorvShareTest, DrawsAWhitePanelInBothStates) {
    // Maps the popup's scene rectangle onto an image of the same size, so pixel (x, y) of the
    // image is the point (x, y) of the popup.
    auto render = [&] {
        QImage image(int(popup->width()), int(popup->height()), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        scene->render(&p, QRectF(0, 0, image.width(), image.height()),
                      popup->mapRectToScene(QRectF(0, 0, popup->width(), popup->height())));
        return image;
    };
    // The unshared state has to come first, since the second pass gets to the shared one by
    // tapping the same popup.
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared);
        if (shared) {
            tapMain();
            ASSERT_TRUE(waitFor([&] { return popup->isPublicDoc(); }));
        }
        const QImage image = render();
        // For the looks review: ZORV_SCREENSHOT_DIR=... keeps the pictures.
        if (const QString dir = qEnvironmentVariable("ZORV_SCREENSHOT_DIR"); !dir.isEmpty())
            image.save(dir + (shared ? "/share-popup-shared.png" : "/share-popup-not-shared.png"));
        // A blank margin inside the panel is white, its outer edge dark.
        EXPECT_EQ(QColor(image.pixel(4, image.height() / 2)), QColor(Qt::white));
        EXPECT_EQ(QColor(image.pixel(image.width() - 4, 4)), QColor(Qt::white));
        // The border only has to be darker than grey level 192 of 255, which leaves room for
        // blending at the edge.
        EXPECT_LT(qGray(image.pixel(0, image.height() / 2)), 0xC0);
        // The main button warms to red while shared, whatever its pointer state.
        const QPointF edge =
            popup->mainButton()->pos() + QPointF(6, popup->mainButton()->height() / 2);
        // Samples the button 6 from its left side at half height. The comparison must equal
        // shared, so the first pass demands that the colour is not this red and the second that it
        // is.
        EXPECT_EQ(QColor(image.pixel(edge.toPoint())) == QColor(0xFD694B), shared);
    }
}

} // namespace
