// Keys and clicks reach the outline as a desktop sends them: key events to
// the scene, mouse presses and releases at scene positions.
#include "EditorFixture.h"
#include "platform/input/DeviceInput.h"
#include "platform/popup/Stage.h"
#include "ui/PopupCustomAlert.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace zorv::test {

class OutlineInputTest : public OutlineTest {
protected:
    void SetUp() override {
        OutlineTest::SetUp();
        QEvent activate(QEvent::WindowActivate); // as the window of a desktop
        QCoreApplication::sendEvent(scene.get(), &activate);
        Stage::instance().setScene(scene.get());
        DeviceInput::instance().attach(scene.get());
    }
    void TearDown() override {
        OutlineTest::TearDown();
        DeviceInput::instance().detach();
        Stage::instance().setScene(nullptr);
    }
    // A key as the keyboard sends it: to the scene, which hands it on.
    void press(int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent down(QEvent::KeyPress, k, m, text);
        QCoreApplication::sendEvent(scene.get(), &down);
        QKeyEvent up(QEvent::KeyRelease, k, m, text);
        QCoreApplication::sendEvent(scene.get(), &up);
        QCoreApplication::processEvents();
    }
    void type(const QString& text) {
        for (QChar c : text)
            press(c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode()), Qt::NoModifier,
                  QString(c));
    }
    CustomTextFeild* row(int i) const { return outline->rows()[i]; }
    // A click at a point of the scene, the event loop run afterwards.
    void clickAt(QPointF p) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pressAt(p);
        releaseAt(p);
        QCoreApplication::processEvents();
    }
    // The scene position of a character of a row's text.
    QPointF charAt(CustomTextFeild* r, int position) const {
        QTextCursor c(r->focusItem()->document());
        c.setPosition(position);
        const QTextBlock block = c.block();
        const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
        const QPointF local(line.cursorToX(position - block.position()) + 1,
                            line.y() + line.height() / 2);
        return r->focusItem()->mapToScene(local + block.layout()->position());
    }
};

TEST_F(OutlineInputTest, WithTheDeleteQuestionUpKeysGoToItAlone) {
    build();
    select(1);
    press(Qt::Key_Delete);
    ASSERT_NE(outline->confirmation(), nullptr);
    const QStringList before = tree();
    for (int k : {Qt::Key_Down, Qt::Key_Delete, Qt::Key_Up, Qt::Key_Backspace, Qt::Key_Home})
        press(k);
    type(QStringLiteral("xy"));
    EXPECT_EQ(tree(), before);
    EXPECT_EQ(outline->selectedIndex(), 1);
    ASSERT_NE(outline->confirmation(), nullptr);

    // Escape answers no: the question goes, nothing else happens.
    ZorvModel::instance().inEditing = true;
    press(Qt::Key_Escape);
    EXPECT_EQ(outline->confirmation(), nullptr);
    EXPECT_EQ(tree(), before);
    EXPECT_TRUE(ZorvModel::instance().inEditing);
    ZorvModel::instance().inEditing = false;

    // Enter answers yes: the slide goes, and only it.
    select(1);
    press(Qt::Key_Delete);
    ASSERT_NE(outline->confirmation(), nullptr);
    press(Qt::Key_Return);
    EXPECT_EQ(outline->confirmation(), nullptr);
    EXPECT_EQ(tree(), (QStringList{"Head", "B", "End"}));
    EXPECT_EQ(outline->selectedIndex(), 0);

    // With the question gone the keys reach the outline again.
    press(Qt::Key_Down);
    EXPECT_EQ(outline->selectedIndex(), 1);
}

TEST_F(OutlineInputTest, EnterEndsEditingAndTheNextTypingGoesToTheSelectedRow) {
    build();
    select(2);
    type(QStringLiteral(" one"));
    ASSERT_TRUE(ZorvModel::instance().inEditing);
    press(Qt::Key_Return);
    EXPECT_FALSE(ZorvModel::instance().inEditing);
    EXPECT_EQ(outline->selectedIndex(), 2);
    type(QStringLiteral(" two"));
    EXPECT_EQ(tree()[2], "-a1 one two");

    // The shell drops the focus on Enter and on taps beside text fields:
    // the next keys still reach the selected row, and no arrow or Space is
    // taken for a swipe of whatever row lies under the middle of the stage.
    press(Qt::Key_Return);
    scene->setFocusItem(nullptr);
    type(QStringLiteral(" 3 4"));
    EXPECT_EQ(tree()[2], "-a1 one two 3 4");
    EXPECT_EQ(outline->selectedIndex(), 2);
    press(Qt::Key_Return);
    scene->setFocusItem(nullptr);
    press(Qt::Key_Down);
    EXPECT_EQ(outline->selectedIndex(), 3);
    EXPECT_EQ(tree(), (QStringList{"Head", "A", "-a1 one two 3 4", "-a2", "B", "End"}));
}

TEST_F(OutlineInputTest, ACtrlASelectsTheWholeTextForTheNextTyping) {
    build();
    select(1);
    press(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    type(QStringLiteral("New"));
    EXPECT_EQ(tree()[1], "New");
    type(QStringLiteral(" title"));
    press(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    type(QStringLiteral("X"));
    EXPECT_EQ(tree()[1], "X");
}

TEST_F(OutlineInputTest, AClickOnARowsTextStartsEditingAtTheClick) {
    build();
    CustomTextFeild* b = row(4); // "B", not selected
    clickAt(charAt(b, 1));
    EXPECT_EQ(outline->selectedIndex(), 4);
    EXPECT_TRUE(ZorvModel::instance().inEditing);
    type(QStringLiteral("x"));
    EXPECT_EQ(tree()[4], "Bx");
    // A click into the text of another row while typing: that row alone
    // takes the next keys, at the click.
    clickAt(charAt(row(2), 1));
    type(QStringLiteral("y"));
    EXPECT_EQ(tree()[2], "-ay1");
    EXPECT_EQ(tree()[4], "Bx");
    EXPECT_TRUE(ZorvModel::instance().inEditing);

    // A finger's first tap on the text selects the row only.
    press(Qt::Key_Return);
    SceneInput(scene.get(), Qt::MouseEventSynthesizedByQt).click(charAt(row(5), 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(outline->selectedIndex(), 5);
    EXPECT_FALSE(ZorvModel::instance().inEditing);

    // A click beside the text selects the row; typing then edits it.
    const QRectF a = row(1)->sceneBoundingRect();
    clickAt(QPointF(a.left() + a.width() * 0.6, a.center().y()));
    EXPECT_EQ(outline->selectedIndex(), 1);
    type(QStringLiteral("z"));
    EXPECT_EQ(tree()[1], "Az");
    EXPECT_EQ(tree()[2], "-ay1");
}

TEST_F(OutlineInputTest, ARowIsAsTallAsItsWrappedText) {
    build("<slides><slide type=\"top\"><title>H</title></slide>"
          "<slide type=\"content\"><title>T</title><points>"
          "<point>one two three four five six seven eight nine ten eleven twelve thirteen fourteen"
          "</point><point>p</point></points></slide>"
          "<slide type=\"end\"><title>E</title></slide></slides>");
    outline->setWidth(320);
    const auto stackedWithoutOverlap = [this] {
        for (int i = 0; i + 1 < outline->rows().size(); ++i) {
            const CustomTextFeild* r = row(i);
            EXPECT_DOUBLE_EQ(row(i + 1)->y(), r->y() + r->height()) << "row " << i;
            const QRectF field = r->focusItem()->mapRectToParent(r->focusItem()->boundingRect());
            EXPECT_GE(field.top(), 0) << "row " << i;
            EXPECT_LE(field.bottom(), r->height()) << "row " << i;
        }
    };
    EXPECT_GT(row(2)->height(), 2 * 70 - 10);
    EXPECT_DOUBLE_EQ(row(3)->height(), 70);
    stackedWithoutOverlap();

    // Typing that wraps grows the row at once, and the keys go on at the end.
    select(3);
    type(QStringLiteral(" and a point that runs on over the row"));
    EXPECT_GT(row(3)->height(), 70);
    EXPECT_EQ(tree()[3], "-p and a point that runs on over the row");
    stackedWithoutOverlap();
}

} // namespace zorv::test
