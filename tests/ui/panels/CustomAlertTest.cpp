/*
 * Opens alerts through CustomAlert::show, works them with simulated presses and checks the answer,
 * the layout and the removal. Clicking a button takes the alert out of the popup layer, then calls
 * the handler with that button's flag, and the object itself is deleted later through the event
 * queue. The layout tests rest on a stage of 1024 by 768 and a base alert width of 300.
 */
#include "ui/CustomAlert.h"

#include "StageFixture.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "platform/EventDispatcher.h"
#include "ui/CustomPanelButton.h"

#include <QPointer>
#include <cmath>

using namespace zorv;

namespace {

class CustomAlertTest : public zorv::test::StageFixture {
protected:
    // Mapping through the item's own coordinates gives the right scene point for a button nested
    // in an alert at any position.
    static QPointF centreOf(const QGraphicsItem* item) {
        return item->mapToScene(QPointF(Stage::widthOf(item) / 2, Stage::heightOf(item) / 2));
    }
    // Labels in the order in which the alert holds its buttons, so a comparison checks the order
    // as well as the set.
    static QStringList labels(const CustomAlert* alert) {
        QStringList list;
        for (const CustomPanelButton* b : alert->buttons())
            list << b->label();
        return list;
    }
};

TEST_F(CustomAlertTest, ShowWithoutArgumentsGivesAModalAlertWithOneOkThatReportsFour) {
    uint detail = 0;
    // Starts as true so that a handler that never runs fails the check below, just as one that
    // runs too early would.
    bool inLayerWhenHandled = true;
    QPointer<CustomAlert> alert;
    // The handler captures the pointer by reference and reads it at the click, when the assignment
    // from show() is long done.
    alert = CustomAlert::show(QString(), QString(), CustomAlert::OK, nullptr, [&](Event& e) {
        detail = CustomAlert::detailOf(e);
        EXPECT_EQ(e.type(), QStringLiteral("close"));
        inLayerWhenHandled = PopUpManager::instance().isPopUp(alert) || alert->scene();
    });
    ASSERT_TRUE(alert);
    EXPECT_TRUE(PopUpManager::instance().isModal(alert));
    EXPECT_EQ(alert->width(), 300);
    // Header, padding, an empty message, gap, button, margin: taller than 90.
    EXPECT_EQ(alert->height(), 40 + 12 + 0 + 12 + 40 + 12);
    ASSERT_EQ(labels(alert), QStringList{QStringLiteral("Ok")});
    EXPECT_TRUE(alert->buttons()[0]->isBlueButton());

    click(centreOf(alert->buttons()[0]));
    EXPECT_EQ(detail, CustomAlert::OK);
    EXPECT_FALSE(inLayerWhenHandled);
    EXPECT_TRUE(PopUpManager::instance().popUps().isEmpty());
    // No event loop runs in the test, so the pending deletion has to be delivered by hand before
    // the guarded pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alert.isNull());
}

TEST_F(CustomAlertTest, ButtonsComeInTheirOwnOrderAndAnswerWithTheirFlag) {
    struct Case {
        uint flags;
        QStringList labels;
        QList<uint> details;
        bool modal;
    };
    // The flags are YES 1, NO 2, OK 4 and CANCEL 8, and they can be combined. Whatever the
    // combination, buttons appear as Ok, Yes, No, Cancel, so the details need not ascend. Flags
    // without a button bit still give an Ok, as a modal alert without buttons could not be
    // answered.
    const Case cases[] = {
        {CustomAlert::YES | CustomAlert::NO, {"Yes", "No"}, {1, 2}, true},
        {CustomAlert::NO | CustomAlert::YES | CustomAlert::OK,
         {"Ok", "Yes", "No"},
         {4, 1, 2},
         true},
        {CustomAlert::CANCEL | CustomAlert::NO | CustomAlert::YES | CustomAlert::OK,
         {"Ok", "Yes", "No", "Cancel"},
         {4, 1, 2, 8},
         true},
        {CustomAlert::NONMODAL, {"Ok"}, {4}, false},
        {0x100, {"Ok"}, {4}, true}, // no button bit
    };
    for (const Case& c : cases) {
        // A click closes the alert, so a new one is shown for each button: three buttons mean
        // three alerts.
        for (int i = 0; i < c.details.size(); ++i) {
            SCOPED_TRACE(c.labels.join(QLatin1Char(',')).toStdString() + " #" + std::to_string(i));
            // No button has the flag 0, so a click that brings no answer cannot pass for one.
            uint detail = 0;
            CustomAlert* alert = CustomAlert::show(
                QStringLiteral("Message"), QStringLiteral("Title"), c.flags, nullptr,
                [&detail](Event& e) { detail = CustomAlert::detailOf(e); });
            EXPECT_EQ(labels(alert), c.labels);
            EXPECT_EQ(PopUpManager::instance().isModal(alert), c.modal);
            const auto buttons = alert->buttons();
            for (CustomPanelButton* b : buttons) {
                // Ok and Yes are drawn blue; No and Cancel are not.
                const bool blue =
                    b->label() == QLatin1String("Ok") || b->label() == QLatin1String("Yes");
                EXPECT_EQ(b->isBlueButton(), blue);
            }
            click(centreOf(buttons[i]));
            EXPECT_EQ(detail, c.details[i]);
        }
    }
}

TEST_F(CustomAlertTest, TheButtonRowIsCentredByNominalWidths) {
    CustomAlert* one = CustomAlert::show(QStringLiteral("m"));
    const CustomPanelButton* ok = one->buttons()[0];
    // The row is centred as if the button were 55 wide: (300 - 55) / 2 = 122.5, rounded down to
    // 122. The button is really 60 wide, so its centre is 152, which is 2 to the right of the
    // alert's centre at 150.
    EXPECT_EQ(ok->x(), std::floor(122.5));
    EXPECT_EQ(ok->width(), 60);
    EXPECT_NEAR(ok->x() + ok->width() / 2 - one->width() / 2, 2.5, 0.5);
    CustomAlert::removeAlert();

    // 15 is 1 + 2 + 4 + 8, so all four buttons show.
    CustomAlert* four = CustomAlert::show(QStringLiteral("m"), {}, 15);
    const auto b = four->buttons();
    EXPECT_EQ(b.first()->x(), 10);
    // The row leaves 10 on the left but 5 on the right, because the last button is 5 wider than
    // its nominal width.
    EXPECT_EQ(b.last()->x() + b.last()->width(), 295);
    for (const CustomPanelButton* button : b)
        EXPECT_EQ(button->y(), b.first()->y());
}

TEST_F(CustomAlertTest, ALongMessageMakesTheAlertTallerAndKeepsItCentred) {
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("A line of the message that wraps. ");
    CustomAlert* alert = CustomAlert::show(text, QStringLiteral("Error"));
    EXPECT_EQ(alert->width(), 300);
    EXPECT_GT(alert->height(), 90);
    EXPECT_DOUBLE_EQ(alert->x(), (1024 - 300) / 2.0);
    EXPECT_DOUBLE_EQ(alert->y(), (768 - alert->height()) / 2);
    // The message has 12 of padding on both sides: 300 - 2 * 12 = 276.
    EXPECT_EQ(alert->messageDisplay()->width(), 276);
    const CustomPanelButton* ok = alert->buttons()[0];
    // Heights build downwards: the button sits 12 below the message and the alert ends 12 below
    // the button, so the message height moves both.
    EXPECT_DOUBLE_EQ(ok->y(),
                     alert->messageDisplay()->y() + alert->messageDisplay()->height() + 12);
    EXPECT_DOUBLE_EQ(alert->height(), ok->y() + ok->height() + 12);

    // Texts set after show update the alert in place; it never shrinks.
    const double tall = alert->height();
    alert->setText(QStringLiteral("Short"));
    alert->setTitle(QStringLiteral("New title"));
    EXPECT_EQ(alert->titleDisplay()->text(), QStringLiteral("New title"));
    EXPECT_EQ(alert->messageDisplay()->text(), QStringLiteral("Short"));
    EXPECT_DOUBLE_EQ(alert->height(), tall);
}

TEST_F(CustomAlertTest, TheLayoutUnitScalesTheAlert) {
    // The factor is needed while show() runs. It is put back at once because it is shared, and the
    // alert keeps its doubled size afterwards.
    ManageModel::instance().appScaleFactor = 2;
    CustomAlert* alert = CustomAlert::show(QStringLiteral("m"));
    ManageModel::instance().appScaleFactor = 1;
    EXPECT_EQ(alert->width(), 600);
    // Twice the base height of 90.
    EXPECT_EQ(alert->height(), 180);
    EXPECT_EQ(alert->headerHeight(), 40); // pixels, not scaled
    // The nominal button width doubles as well, from 55 to 110, giving x = 245.
    EXPECT_EQ(alert->buttons()[0]->x(), std::floor((600 - 110) / 2.0));
}

TEST_F(CustomAlertTest, APanelButtonSlidOffBeforeReleaseGetsItsNormalLookBack) {
    CustomAlert* alert =
        CustomAlert::show(QStringLiteral("m"), {}, CustomAlert::YES | CustomAlert::NO);
    CustomPanelButton* no = alert->buttons()[1];
    // The resting colours are kept to compare with after the release.
    const auto normal = no->faceColors();
    EXPECT_EQ(normal,
              std::make_pair(CustomPanelButton::GREY.faceTop, CustomPanelButton::GREY.faceBottom));
    bool closed = false;
    // Listens for the close event on the alert itself, since no handler was given to show().
    EventDispatcher::instance().addEventListener(alert, QZEventConstants::EVENT_CLOSE, alert,
                                                 QStringLiteral("t"),
                                                 [&closed](Event&) { closed = true; });
    press(centreOf(no));
    EXPECT_TRUE(no->isPressed());
    EXPECT_EQ(no->faceColors(), std::make_pair(CustomPanelButton::GREY.pressedTop,
                                               CustomPanelButton::GREY.pressedBottom));
    // The point (5, 5) is outside the alert. The press began on the button, so this is neither a
    // click nor a press outside, and the alert has to stay open.
    moveTo({5, 5});
    release({5, 5});
    EXPECT_FALSE(no->isPressed());
    EXPECT_EQ(no->faceColors(), normal);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(PopUpManager::instance().isPopUp(alert));
}

TEST_F(CustomAlertTest, TheHeaderDragsThePanelUntilReleasedOverIt) {
    CustomAlert* alert = CustomAlert::show(QStringLiteral("m"), QStringLiteral("Drag me"));
    const QPointF start = alert->pos();
    // Half of the 300 width and half of the 40 header.
    const QPointF grab = alert->mapToScene(QPointF(150, 20)); // on the title, over the strip
    press(grab);
    EXPECT_TRUE(alert->isDragging());
    // The alert starts at x = 362, so this puts it at -238 with 62 of its width still on the
    // stage: dragging is not held to the screen edges.
    moveTo(grab + QPointF(-600, -400)); // partly off the screen
    EXPECT_EQ(alert->pos(), start + QPointF(-600, -400));
    release(grab + QPointF(-600, -400));
    EXPECT_FALSE(alert->isDragging());
    // A move after the release must leave the alert where it was dropped.
    moveTo(grab);
    EXPECT_EQ(alert->pos(), start + QPointF(-600, -400));

    // A press on the message does not drag.
    const QPointF body = alert->messageDisplay()->mapToScene(QPointF(5, 5));
    press(body);
    EXPECT_FALSE(alert->isDragging());
    release(body);
}

TEST_F(CustomAlertTest, RemoveAlertTakesTheLastAlertAwayWithoutAnAnswer) {
    CustomAlert::removeAlert(); // no alert alive: nothing happens
    bool closed = false;
    // The handler would run on an answer; taking the alert away from code must not count as one.
    CustomAlert* alert = CustomAlert::show(QStringLiteral("m"), {}, CustomAlert::OK, nullptr,
                                           [&closed](Event&) { closed = true; });
    EXPECT_EQ(CustomAlert::lastAlert(), alert);
    CustomAlert::removeAlert();
    EXPECT_FALSE(PopUpManager::instance().isPopUp(alert));
    EXPECT_FALSE(closed);
    CustomAlert::positionAlert(); // not in the layer: nothing
}

} // namespace
