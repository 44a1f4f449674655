/*
 * Tests the yes/no question popup: its texts for each type, its layout, its answers and how it
 * closes. The owner sets the type and the width, then centres the popup and listens for an answer
 * event that carries the choice, the pending callback and its arguments. The question does not
 * close itself on an answer; the owner does that, or ask(), which wraps the whole sequence. Texts
 * are looked up in the label table of ZorvModel, so the fixture loads that table before any
 * question is made.
 */
#include "ui/PopupCustomAlert.h"

#include "StageFixture.h"
#include "model/AppScaleValue.h"
#include "model/EventConstants.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/Paths.h"
#include "platform/Xml.h"

using namespace zorv;

namespace {

class PopupCustomAlertTest : public zorv::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // The application's own label file is read, so the expected texts below have to change
        // together with it.
        auto labels =
            Xml::parseFile(Paths::instance().appFile(QStringLiteral("assets/xml/labels.xml")));
        ASSERT_TRUE(labels.ok());
        ZorvModel::instance().xmlLabel = labels.value().documentElement();
    }
    void TearDown() override {
        // The model is shared, so the table is cleared for the tests that follow.
        ZorvModel::instance().xmlLabel = QDomElement();
        StageFixture::TearDown();
    }
    // The owner's side: a modal question of the type, 600 wide, answers recorded.
    PopupCustomAlert* open(const QString& type) {
        // The null first argument means that no owner item is tied to the popup; each test closes
        // it or leaves it to the fixture.
        auto* q = PopUpManager::instance().createPopUp<PopupCustomAlert>(nullptr, true);
        q->setType(type);
        // The width has to be set before centring, which works from the popup's size.
        q->setWidth(600);
        PopUpManager::instance().centerPopUp(q);
        EventDispatcher::instance().addEventListener(
            q, EventConstants::EVENT_POP_FILE_OPTIONS_CHANGE, q, QStringLiteral("test"),
            [this](Event& e) { answers.append(e.data); });
        return q;
    }
    static QPointF centreOf(const QGraphicsItem* item) {
        return item->mapToScene(QPointF(Stage::widthOf(item) / 2, Stage::heightOf(item) / 2));
    }
    // From the top: title, gap, button row, gap, two units of message, bottom gap. The message
    // text plays no part, which is why questions of different length share one height.
    static double typedHeight() {
        const double titleH =
            AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT + AppScaleValue::INT_PAD_20;
        const double messageY = titleH + AppScaleValue::INT_PAD_30 +
                                AppScaleValue::INT_NORMAL_BUTTON_HEIGHT + AppScaleValue::INT_PAD_30;
        return messageY + 2 * AppScaleValue::INT_PAD_30 + AppScaleValue::INT_PAD_30;
    }

    // The data of each answer event, in the order received.
    QList<QVariantMap> answers;
};

TEST_F(PopupCustomAlertTest, EachTypeHasItsTextsAndTheSameHeight) {
    struct Case {
        QString type;
        QString title;
        QString message;
        QString yes;
        QString no;
    };
    const Case cases[] = {
        {"saveDoc", "Please save zorv to continue", "Do you want to save the changes you made?",
         "Save", "Don't save"},
        {"deleteDocAlert", "Delete zorv", "Are you sure you want to delete this zorv?", "Delete",
         "Cancel"},
        {"deleteSlideAlert", "Delete slide",
         "Are you sure you want to delete this slide? You cannot recover it.", "Delete", "Cancel"},
        {"demoteSlideAlert", "Demote slide",
         "This slide becomes a point of the slide above it, and its graphic is removed.", "Demote",
         "Cancel"},
        {"forgienLanguage", "Change Font",
         "Do you want to change the font to support international language? It can be changed "
         "default font using a button in menu bar.",
         "Yes", "No"},
        {"appExit", "Exit zorv", "Are you sure you want to exit?", "Yes", "No"},
        {"noSuchQuestion", "", "", "Yes", "No"}, // unknown: the texts stay as made
    };
    // Each question is closed and removed before the next opens, so one modal popup is up at a
    // time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        PopupCustomAlert* q = open(c.type);
        EXPECT_EQ(q->popupType(), c.type);
        EXPECT_EQ(q->titleDisplay()->text(), c.title);
        EXPECT_EQ(q->messageDisplay()->text(), c.message);
        EXPECT_EQ(q->yesButton()->label(), c.yes);
        EXPECT_EQ(q->noButton()->label(), c.no);
        EXPECT_DOUBLE_EQ(q->height(), typedHeight());
        // closePopup() gives up the key listener and the child items; leaving the layer is a
        // separate step.
        q->closePopup();
        PopUpManager::instance().removePopUp(q);
    }
}

TEST_F(PopupCustomAlertTest, TheLayoutFollowsTheWidthTheOwnerGives) {
    auto* q = new PopupCustomAlert;
    const double titleH = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT + AppScaleValue::INT_PAD_20;
    // Without a type there is no message block, so the popup is lower than a typed one.
    EXPECT_DOUBLE_EQ(q->height(),
                     titleH + AppScaleValue::INT_NORMAL_BUTTON_HEIGHT + AppScaleValue::INT_PAD_20);
    q->setType(PopupCustomAlert::STR_TYPE_SAVE_DOC);
    q->setWidth(600);
    // A margin of 60 on both sides leaves 480 of the 600 for the title.
    EXPECT_EQ(q->titleDisplay()->pos(), QPointF(60, 0));
    EXPECT_EQ(q->titleDisplay()->width(), 480);
    EXPECT_EQ(q->yesButton()->width(), 240);
    // Two buttons of 240 with a gap of 2 make 482, so the row starts at 59 and the second button
    // at 301.
    EXPECT_DOUBLE_EQ(q->yesButton()->x(), (600 - 482) / 2.0);
    EXPECT_DOUBLE_EQ(q->noButton()->x(), q->yesButton()->x() + 242);
    EXPECT_DOUBLE_EQ(q->yesButton()->y(), titleH + 30);
    EXPECT_DOUBLE_EQ(q->messageDisplay()->height(), 60);
    // This question was never put into the popup layer or a scene, so the test deletes it.
    delete q;
}

TEST_F(PopupCustomAlertTest, YesNoAndEnterAnswerWithTheQuestionsPendingAction) {
    int ran = 0;
    PopupCustomAlert* q = open(PopupCustomAlert::STR_TYPE_DELETE_SLIDE);
    // Adds its argument to the total, so the total shows both how often it ran and that the
    // argument arrived.
    q->funcCallBack = [&ran](const QVariantList& args) { ran += args.value(0).toInt(); };
    q->arrCallBackArgs = {3};

    // The question stays open after an answer, so one popup can give three in a row: No, Yes and
    // Return.
    click(centreOf(q->noButton()));
    click(centreOf(q->yesButton()));
    key(Qt::Key_Return);
    key(Qt::Key_Escape); // no other key answers
    key(Qt::Key_Space);
    ASSERT_EQ(answers.size(), 3);
    EXPECT_FALSE(answers[0].value(QStringLiteral("option")).toBool());
    EXPECT_TRUE(answers[1].value(QStringLiteral("option")).toBool());
    EXPECT_TRUE(answers[2].value(QStringLiteral("option")).toBool());
    for (const QVariantMap& a : answers) {
        EXPECT_EQ(a.value(QStringLiteral("type")).toString(), QStringLiteral("deleteSlideAlert"));
        EXPECT_EQ(a.value(QStringLiteral("arrCallBackArgs")).toList(), QVariantList{3});
        // The No answer carries the callback too, so a receiver must look at "option" before
        // running it. Here all three are run on purpose: 3 * 3 = 9.
        a.value(QStringLiteral("funcCallBack"))
            .value<CallBack>()(a.value(QStringLiteral("arrCallBackArgs")).toList());
    }
    EXPECT_EQ(ran, 9);
}

TEST_F(PopupCustomAlertTest, NoKeyListenerSurvivesAClosedQuestion) {
    PopupCustomAlert* q = open(PopupCustomAlert::STR_TYPE_APP_EXIT);
    // The listener sits on the scene, not on the question, so it has to be removed explicitly or a
    // closed question would go on answering.
    EXPECT_TRUE(EventDispatcher::instance().hasEventListener(scene.get(), Stage::KEY_DOWN));
    q->closePopup();
    EXPECT_FALSE(q->listensForKeys());
    EXPECT_FALSE(EventDispatcher::instance().hasEventListener(scene.get(), Stage::KEY_DOWN));
    key(Qt::Key_Return);
    EXPECT_TRUE(answers.isEmpty());
    // The children are deleted through the event queue, so they are gone once that has been
    // processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(q->childItems().isEmpty());
    PopUpManager::instance().removePopUp(q);
}

TEST_F(PopupCustomAlertTest, WithoutTheLabelTableTheTextsReadError) {
    // The table has to go before open(), because the texts are looked up when the type is set.
    ZorvModel::instance().xmlLabel = QDomElement();
    PopupCustomAlert* q = open(PopupCustomAlert::STR_TYPE_SAVE_DOC);
    EXPECT_EQ(q->titleDisplay()->text(), QStringLiteral("Error"));
    EXPECT_EQ(q->yesButton()->label(), QStringLiteral("Error"));
}

TEST_F(PopupCustomAlertTest, AskIsOneCallAndADismissRunsNothing) {
    int saved = 0;
    QList<bool> options;
    // Receives the choice with the action instead of the action being run for it. The action can
    // be empty, as in the phone case below, so it is tested before the call.
    auto handler = [&](bool option, const CallBack& action, const QVariantList& args) {
        options.append(option);
        EXPECT_TRUE(PopUpManager::instance().popUps().isEmpty()); // closed before acting
        if (option && action)
            action(args);
    };
    auto save = [&saved](const QVariantList&) { ++saved; };

    PopupCustomAlert* q =
        PopupCustomAlert::ask(nullptr, PopupCustomAlert::STR_TYPE_SAVE_DOC, handler, save);
    EXPECT_TRUE(PopUpManager::instance().isModal(q));
    // The width comes from the shorter side of the stage, 768, less a margin on both sides.
    EXPECT_DOUBLE_EQ(q->width(), 768 - 2 * AppScaleValue::INT_PAD_40);
    EXPECT_DOUBLE_EQ(q->x(), (1024 - q->width()) / 2);
    key(Qt::Key_Enter);
    EXPECT_EQ(options, QList<bool>{true});
    EXPECT_EQ(saved, 1);

    // A tap outside closes the question: neither the save nor its action runs.
    PopupCustomAlert::ask(nullptr, PopupCustomAlert::STR_TYPE_SAVE_DOC, handler, save);
    // The point is outside the question. Dismissing calls no handler at all, so the options list
    // does not even gain a false.
    click({2, 2});
    EXPECT_TRUE(PopUpManager::instance().popUps().isEmpty());
    // A dismissed question must have dropped its key listener as well, or this Enter would count
    // as a second yes.
    key(Qt::Key_Enter);
    EXPECT_EQ(options, QList<bool>{true});
    EXPECT_EQ(saved, 1);

    // The flag matters while ask() sets the width, so it can be put back before the checks. On a
    // phone the question takes the full 1024.
    ZorvModel::instance().isPhone = true;
    PopupCustomAlert* phone =
        PopupCustomAlert::ask(nullptr, PopupCustomAlert::STR_TYPE_APP_EXIT, handler);
    ZorvModel::instance().isPhone = false;
    EXPECT_DOUBLE_EQ(phone->width(), 1024);
    click(centreOf(phone->noButton()));
    // No does reach the handler, as false, unlike a dismissal.
    EXPECT_EQ(options, (QList<bool>{true, false}));
}

} // namespace
