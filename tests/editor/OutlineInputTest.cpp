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

} // namespace zorv::test
