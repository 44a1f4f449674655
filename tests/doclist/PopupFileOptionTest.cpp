/*
 * Drives the file name popup through the popup manager and simulated input, and checks its texts,
 * typing limits and answers for four popup types. The fixture's open() creates a popup and listens
 * to it, so that the data of an answer lands in answers and a close counts up closes. The tests
 * then type, click or press keys and compare these records, the help line and strDocName in
 * ManageModel. Tests that loop over several types remove one popup before opening the next and
 * reset the records they filled, because the fixture's members outlive a pass.
 */
#include "DocListFixture.h"
#include "model/EventConstants.h"
#include "model/QZEventConstants.h"

using namespace zorv;
using zorv::test::DocListFixture;

namespace {

class PopupFileOptionTest : public DocListFixture {
protected:
    // Both listeners are attached before the popup is returned, so whatever a test types or clicks
    // afterwards is already recorded.
    PopupFileOption* open(const QString& type) {
        auto* p = PopUpManager::instance().createPopUp<PopupFileOption>(nullptr, true);
        p->setPopupType(type);
        p->setWidth(600);
        PopUpManager::instance().centerPopUp(p);
        auto& d = EventDispatcher::instance();
        d.addEventListener(p, EventConstants::EVENT_POP_FILE_OPTIONS_CHANGE, p, QStringLiteral("t"),
                           [this](Event& e) { answers.append(e.data); });
        d.addEventListener(p, QZEventConstants::EVENT_CLOSE, p, QStringLiteral("c"),
                           [this](Event&) { ++closes; });
        return p;
    }
    QList<QVariantMap> answers;
    int closes = 0;
};

TEST_F(PopupFileOptionTest, EachTypeHasItsTexts) {
    struct Case {
        const char* type;
        const char* title;
        const char* help;
        const char* prompt;
    };
    // A null help text means the expected text is looked up with DataHelper instead of being
    // spelled out here.
    const Case cases[] = {
        {"createWithName", "zorv", "Enter a new name for your new zorv", "Enter new name"},
        {"Duplicate", "Create a copy", "Enter a name for your new zorv", "My new zorv name"},
        {"uploadFile", "Save online", nullptr, "Enter Zorv name"},
        {"downLoadFile", "Download a local copy", "Download a local copy of this zorv",
         "Enter Zorv name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PopupFileOption* p = open(QString::fromLatin1(c.type));
        EXPECT_EQ(p->titleDisplay()->text(), QString::fromLatin1(c.title));
        if (c.help)
            EXPECT_EQ(p->helpDisplay()->text(), QString::fromLatin1(c.help));
        else
            EXPECT_EQ(p->helpDisplay()->text(), DataHelper::getUiLabel("saveonlinemessage"));
        EXPECT_EQ(p->nameField()->prompt(), QString::fromLatin1(c.prompt));
        // The help text must end above the bottom edge, so a popup that did not grow for a longer
        // text fails here.
        EXPECT_GT(p->height(), p->helpDisplay()->y() + p->helpDisplay()->height());
        PopUpManager::instance().removePopUp(p);
    }
}

TEST_F(PopupFileOptionTest, OnlyNameCharactersAndFortyAtMostCanBeTyped) {
    PopupFileOption* p = open(QStringLiteral("uploadFile"));
    typeInto(p->nameField(), QStringLiteral("My.Deck, v-2_final"));
    // The full stop, comma and hyphen are dropped one by one while the blanks and the underscore
    // stay, so the rest of the typed text moves together.
    EXPECT_EQ(p->nameField()->text(), QStringLiteral("MyDeck v2_final"));
    // What was not taken is said on the help line.
    EXPECT_EQ(p->helpDisplay()->text(),
              QStringLiteral("A name cannot hold \u201C.\u201D, \u201C,\u201D, \u201C-\u201D: "
                             "use letters, digits, blanks and \"_\""));
    // The field is emptied between the inputs, because the expected text and the length limit
    // concern the whole field and not just the last typing.
    p->nameField()->setText(QString());
    typeInto(p->nameField(), QStringLiteral("Q1/Q2 review"));
    EXPECT_EQ(p->nameField()->text(), QStringLiteral("Q1Q2 review"));
    EXPECT_TRUE(p->helpDisplay()->text().contains(QStringLiteral("\u201C/\u201D")));
    p->nameField()->setText(QString());
    // Of 45 typed letters the first 40 are kept and five are refused, and the help line now gives
    // the length rule instead of the character rule.
    typeInto(p->nameField(), QString(45, QLatin1Char('a')));
    EXPECT_EQ(p->nameField()->text().size(), 40);
    EXPECT_EQ(p->helpDisplay()->text(), QStringLiteral("A name has at most 40 characters"));
}

TEST_F(PopupFileOptionTest, ExistingNameIsRefusedForDuplicateAndCreate) {
    writePackage(QStringLiteral("Taken"));
    for (const char* type : {"Duplicate", "createWithName"}) {
        SCOPED_TRACE(type);
        // A marker value: if a refused name were stored anyway, the later comparisons with
        // "before" would fail.
        ManageModel::instance().strDocName = QStringLiteral("before");
        PopupFileOption* p = open(QString::fromLatin1(type));
        typeInto(p->nameField(), QStringLiteral("Taken"));
        clickOn(p->checkButton());
        EXPECT_TRUE(answers.isEmpty());
        EXPECT_EQ(
            p->helpDisplay()->text(),
            QStringLiteral(
                "A file with this name already exists. Please provide a different file name."));
        // The refused name is wiped and the prompt shows again, which is why the next click on the
        // check mark meets an empty field.
        EXPECT_TRUE(p->nameField()->text().isEmpty());
        EXPECT_TRUE(p->nameField()->isPromptShown());
        clickOn(p->checkButton()); // empty now: nothing
        EXPECT_TRUE(answers.isEmpty());
        EXPECT_EQ(ManageModel::instance().strDocName, QStringLiteral("before"));
        key(Qt::Key_Escape);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(ManageModel::instance().strDocName, QStringLiteral("before"));
        PopUpManager::instance().removePopUp(p);
        // The fixture lives through both passes, so the count starts again at zero for the next
        // type. answers needs no reset, since it must stay empty throughout.
        closes = 0;
    }
}

TEST_F(PopupFileOptionTest, UploadAndDownloadAnswerAnExistingNameAtOnce) {
    writePackage(QStringLiteral("Taken"));
    for (const char* type : {"uploadFile", "downLoadFile"}) {
        SCOPED_TRACE(type);
        // Drops the answer of the previous type; otherwise the second pass would find two entries
        // and answers[0] would be the old one.
        answers.clear();
        PopupFileOption* p = open(QString::fromLatin1(type));
        typeInto(p->nameField(), QStringLiteral("Taken"));
        // The Return key answers here, where other tests click the check mark, so both ways are
        // covered.
        key(Qt::Key_Return);
        ASSERT_EQ(answers.size(), 1);
        EXPECT_EQ(answers[0].value("type").toString(), QString::fromLatin1(type));
        EXPECT_EQ(answers[0].value("fileName").toString(), QStringLiteral("Taken"));
        PopUpManager::instance().removePopUp(p);
    }
}

TEST_F(PopupFileOptionTest, BlanksOnlyIsNeverAnswered) {
    PopupFileOption* p = open(QStringLiteral("uploadFile"));
    typeInto(p->nameField(), QStringLiteral("   "));
    // Blanks are allowed characters, so they do reach the field and the refusal has to come at
    // acceptance. Calling accept() directly shows that the check does not depend on the button.
    p->accept();
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(p->helpDisplay()->text(), QStringLiteral("Please type a name first"));
}

TEST_F(PopupFileOptionTest, CreateWithNameSetsTheCurrentNameAndHandsBackTheCallback) {
    PopupFileOption* p = open(QStringLiteral("createWithName"));
    int ran = 0;
    p->funcCallBack = [&ran](const QVariantList&) { ++ran; };
    p->arrCallBackArgs = {QStringLiteral("pending")};
    typeInto(p->nameField(), QStringLiteral("Quarterly"));
    clickOn(p->checkButton());
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(ManageModel::instance().strDocName, QStringLiteral("Quarterly"));
    EXPECT_EQ(answers[0].value("arrCallBackArgs").toList(), QVariantList{"pending"});
    // Answering does not run the callback. It travels in the event data with its arguments, and
    // the count goes from 0 to 1 when the receiver, here the test, calls it.
    EXPECT_EQ(ran, 0);
    answers[0].value("funcCallBack").value<CallBack>()({});
    EXPECT_EQ(ran, 1);
}

TEST_F(PopupFileOptionTest, PressInsideReleasedOutsideCloses) {
    PopupFileOption* p = open(QStringLiteral("uploadFile"));
    const QPointF inside = p->mapToScene(QPointF(10, 10));
    press(inside);
    // The release point is 50 to the left of the popup and 50 below it.
    release(p->mapToScene(QPointF(-50, p->height() + 50)));
    EXPECT_EQ(closes, 1);
    // From the field to the check mark is still inside.
    press(p->nameField()->mapToScene(QPointF(5, 5)));
    // Press and release hit different items, but both lie in the popup, so closes keeps the 1 from
    // the first gesture. The popup must still exist after its close event for this step to work.
    release(p->checkButton()->mapToScene(QPointF(5, 5)));
    EXPECT_EQ(closes, 1);
}

} // namespace
