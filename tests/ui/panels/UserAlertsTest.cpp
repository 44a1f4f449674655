/*
 * Checks the short notices that appear in the middle of the stage: which text they show, how they
 * fade in and out, where they sit and how readable they are. The controller and the model are
 * shared by the whole process, so the fixture empties the alert table before and after a test, and
 * a test that needs texts calls loadTable() first. A notice goes in through addNewTip(), and the
 * view the controller then holds is examined as the frame clock is moved on.
 */
#include "ui/UserAlerts.h"

#include "StageFixture.h"
#include "model/AppScaleValue.h"
#include "model/ZorvModel.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "ui/UserAlertsController.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace zorv;

namespace {

class UserAlertsTest : public zorv::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        ZorvModel::instance().xmlUserAlert = QDomElement();
    }
    void TearDown() override {
        ZorvModel::instance().xmlUserAlert = QDomElement();
        StageFixture::TearDown();
    }
    // ASSERT_TRUE leaves this helper and not the test that called it, so after a parse error the
    // test runs on with the empty table from SetUp().
    static void loadTable() {
        auto table =
            Xml::parseFile(Paths::instance().appFile(QStringLiteral("assets/xml/useralerts.xml")));
        ASSERT_TRUE(table.ok()) << table.error().toStdString();
        ZorvModel::instance().xmlUserAlert = table.value().documentElement();
    }
    static bool showing(const UserAlerts* view) {
        return view && view->isVisible() && view->opacity() > 0;
    }

    UserAlertsController& alerts = UserAlertsController::instance();
};

// With no table, a notice doesn't even create the view. The same call works once the table is
// there, so the earlier one has blocked nothing.
TEST_F(UserAlertsTest, NoticesBeforeTheTableIsLoadedLeaveNoTrace) {
    alerts.addNewTip(QStringLiteral("savesuccess"));
    EXPECT_EQ(alerts.view(), nullptr);
    loadTable();
    alerts.addNewTip(QStringLiteral("savesuccess"));
    ASSERT_NE(alerts.view(), nullptr);
    EXPECT_EQ(alerts.view()->scene(), scene.get());
}

TEST_F(UserAlertsTest, TheNoticeShowsTheTablesTextOrTheTextItWasGiven) {
    loadTable();
    struct Case {
        QString key;
        QString message;
        QString shown;
        QString title;
    };
    // A message that is given wins over the table's, but an empty one counts as none. A key the
    // table doesn't know serves as both text and title, while minchart has a text in the table and
    // still shows its key as title.
    const Case cases[] = {
        {"savesuccess", {}, "File saved successfully", "Success"},
        {"Email failed", {}, "Email failed", "Email failed"},
        {"savesuccess", "Saved to Dropbox", "Saved to Dropbox", "Success"},
        {"minchart", "", "Select a value lower than the minimum value of your data points",
         "minchart"},
        {"exportboxsuccess", {}, "The file has been exported to ", "Export"},
        {"two words", {}, "two words", "two words"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        alerts.addNewTip(c.key, c.message);
        EXPECT_EQ(alerts.view()->message(), c.shown);
        EXPECT_EQ(alerts.view()->label()->text(), c.shown);
        EXPECT_EQ(alerts.view()->title(), c.title);
    }
    EXPECT_EQ(alerts.getAlertTitle(QStringLiteral("minchart")), QStringLiteral("minchart"));
    EXPECT_EQ(alerts.getAlertMessage(QString()), QString());
}

TEST_F(UserAlertsTest, ANoticeFadesInStaysTwoSecondsAndFadesOut) {
    loadTable();
    alerts.addNewTip(QStringLiteral("savesuccess"));
    UserAlerts* view = alerts.view();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->opacity(), 0);
    EXPECT_EQ(view->height(), AppScaleValue::INT_PAD_40);
    // The box is as wide as its text plus a fixed padding, and it is centred on the stage by that
    // width.
    EXPECT_DOUBLE_EQ(view->width(), view->label()->measuredWidth() + AppScaleValue::INT_PAD_20);
    EXPECT_DOUBLE_EQ(view->x(), (1024 - view->width()) / 2);
    EXPECT_DOUBLE_EQ(view->y(), (768 - view->height()) / 2);

    // The checks fall on both sides of the changes: part way in at 0.2 s, full at 0.5 s and still
    // at 2.4 s, part way out at 2.6 s, hidden at 2.9 s.
    advance(200);
    EXPECT_GT(view->opacity(), 0);
    EXPECT_LT(view->opacity(), 1);
    advance(300); // 0.5 s
    EXPECT_EQ(view->opacity(), 1);
    advance(1900); // 2.4 s
    EXPECT_EQ(view->opacity(), 1);
    advance(200); // 2.6 s
    EXPECT_TRUE(showing(view));
    EXPECT_LT(view->opacity(), 1);
    advance(300); // 2.9 s
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->opacity(), 0);
}

TEST_F(UserAlertsTest, ANewerNoticeReplacesTheOlderOneWhoseFadeOutNeverComes) {
    loadTable();
    alerts.addNewTip(QStringLiteral("savesuccess"));
    advance(1000);
    alerts.addNewTip(QStringLiteral("renamesuccess"));
    UserAlerts* view = alerts.view();
    EXPECT_EQ(view->opacity(), 0); // straight back to hidden, then its own cycle
    EXPECT_EQ(view->message(), QStringLiteral("File has been renamed successfully"));
    advance(500);
    // Covers 1.5 s to 3.4 s, the new notice's full stay. It began at 1 s, so its own fade-out is
    // due at 1 + 2.4 = 3.4 s, and the last check comes just before that shows.
    for (double t = 1500; t <= 3400; t += 100) {
        SCOPED_TRACE(t);
        EXPECT_EQ(view->opacity(), 1); // the first notice's fade-out was due at 2.4 s
        advance(100);
    }
    advance(200); // 3.7 s
    EXPECT_TRUE(showing(view));
    advance(200); // 3.9 s
    EXPECT_FALSE(view->isVisible());
}

TEST_F(UserAlertsTest, AnEmptyNoticeIsAnEmptyBoxAndALongOneReachesPastTheScreen) {
    loadTable();
    alerts.addNewTip(QString(), QString());
    // Empty text measures nothing, so only the padding is left, yet the notice goes through its
    // usual cycle.
    EXPECT_DOUBLE_EQ(alerts.view()->width(), AppScaleValue::INT_PAD_20);
    advance(2500);
    EXPECT_TRUE(showing(alerts.view()));
    advance(400);
    EXPECT_FALSE(alerts.view()->isVisible());

    // The key isn't in the table, so its 300 letters become the text. The box is neither wrapped
    // nor cut to the stage: x turns negative and the centre stays at 512.
    alerts.addNewTip(QString(300, QLatin1Char('W')));
    UserAlerts* view = alerts.view();
    EXPECT_GT(view->width(), 1024);
    EXPECT_LT(view->x(), 0);
    EXPECT_DOUBLE_EQ(view->x() + view->width() / 2, 512);
}

TEST_F(UserAlertsTest, NoticesGoIntoTheApplicationViewAboveItsScreens) {
    loadTable();
    auto* app = new zorv::UIView;
    // Smaller than the stage on purpose: centring by 600 and not 768 shows that the notice is laid
    // out within the application view.
    app->setSize(800, 600);
    scene->addItem(app);
    auto* screens = new zorv::UIView(app);
    Stage::instance().setApplication(app);
    alerts.addNewTip(QStringLiteral("savesuccess"));
    UserAlerts* view = alerts.view();
    EXPECT_EQ(view->parentItem(), app);
    EXPECT_GT(view->zValue(), screens->zValue());
    EXPECT_DOUBLE_EQ(view->y(), (600 - view->height()) / 2);
}

// The sign-in refusal, over the light ground of the sign-in screen, reads as
// light text on its dark box.
TEST_F(UserAlertsTest, TheNoticesTextStandsOutFromItsBox) {
    loadTable();
    auto* ground = new zorv::UIView;
    scene->addItem(ground);
    ground->setSize(1024, 768);
    ground->graphics().beginFill(0xE9EBEE);
    ground->graphics().drawRect(0, 0, 1024, 768);
    ground->graphics().endFill();
    alerts.addNewTip(QStringLiteral("Invalid UserID/Password"));
    advance(500); // faded in
    UserAlerts* view = alerts.view();
    ASSERT_TRUE(showing(view));
    const QRectF at = view->sceneBoundingRect();
    // The image is as large as the notice, so the scene is drawn at about its true scale and the
    // pixel positions below are those of the box.
    QImage shot(at.size().toSize(), QImage::Format_RGB32);
    shot.fill(Qt::white);
    {
        QPainter p(&shot);
        scene->render(&p, QRectF(QPointF(0, 0), at.size()), at);
    }
    // Relative luminance and contrast ratio as the web's readability rules
    // reckon them.
    auto luminance = [](QRgb c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    // Read near the left edge, half way down, as the colour of the bare box.
    const double box = luminance(shot.pixel(4, shot.height() / 2));
    // Glyph edges blend into the box, so the lightest pixel stands for the text. Starting from the
    // box's own value means text darker than the box gives a ratio of 1 and fails.
    double text = box;
    for (int y = 3; y < shot.height() - 3; ++y)
        for (int x = 8; x < shot.width() - 8; ++x)
            text = std::max(text, luminance(shot.pixel(x, y)));
    // Lighter over darker, with 0.05 added to both: white at 1.0 on a box at 0.1 gives 1.05 / 0.15
    // = 7.
    const double ratio = (std::max(text, box) + 0.05) / (std::min(text, box) + 0.05);
    EXPECT_GE(ratio, 7.0) << "box " << box << " text " << text;
    EXPECT_LT(box, luminance(qRgb(0xE9, 0xEB, 0xEE)) / 4); // a dark box on the light ground
}

} // namespace
