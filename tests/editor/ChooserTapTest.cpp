// The graphics chooser driven by real presses and releases on the editor.
#include "EditorFixture.h"
#include "editor/AssetHolder.h"
#include "editor/ZorvEditor.h"
#include "model/Constants.h"
#include "platform/FrameClock.h"
#include "ui/SpriteButton.h"

namespace zorv::test {

// Borrows the scene, the document and the pointer helpers of OutlineTest, but here the outline
// belongs to a whole editor, so make() stands in for build().
class ChooserTapTest : public OutlineTest {
protected:
    // Replaces the base version, which would delete the outline itself. Here the outline goes with
    // the editor, and the pointer is dropped without a delete.
    void TearDown() override {
        if (editor) {
            editor->clear();
            delete editor;
        }
        outline = nullptr;
        PopUpManager::instance().removeAll();
        scene.reset();
    }
    void make() {
        doc = Xml::parse(QByteArray(kContent), true).value();
        editor = new ZorvEditor();
        scene->addItem(editor);
        editor->setSize(800, 600);
        editor->setData(doc.documentElement());
        outline = editor->outline();
    }
    // Presses at a point and not on an item, so whatever lies on top there receives it. Pending
    // deletions run first, so that no discarded view is in the way.
    void clickAt(QPointF p) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pressAt(p);
        releaseAt(p);
    }
    void openChooserOn(int row) {
        select(row);
        CustomTextFeild* r = outline->rows()[row];
        ASSERT_NE(r->graphicButton(), nullptr);
        click(r->graphicButton());
        FrameClock::instance().advance(300); // the strip has slid in
        ASSERT_TRUE(editor->assetHolder()->tableButton()->isVisible());
    }
    // The first child is the header slide, so its next sibling is the slide titled A, which is
    // also row 1 of the outline.
    QDomElement slideA() const {
        return doc.documentElement().firstChildElement().nextSiblingElement();
    }
    ZorvEditor* editor = nullptr;
};

TEST_F(ChooserTapTest, ATapOnTheDimLayerDuringTheGlideCancelsTheChoice) {
    make();
    openChooserOn(1);
    click(editor->assetHolder()->tableButton());
    FrameClock::instance().advance(150); // the chosen button still glides
    clickAt(QPointF(100, 300));          // on the dimmed outline
    // Long enough for a glide that was not cancelled to finish and add its table, which the next
    // check would catch.
    FrameClock::instance().advance(3000);
    EXPECT_TRUE(slideA().firstChildElement(QStringLiteral("table")).isNull());
    EXPECT_FALSE(editor->assetHolder()->isVisible());
    EXPECT_EQ(editor->assetHolder()->currentPane(), nullptr);
    EXPECT_FALSE(editor->dimLayer()->isVisible());

    // The chooser works as before the next time.
    openChooserOn(1);
    click(editor->assetHolder()->tableButton());
    FrameClock::instance().advance(3000);
    EXPECT_FALSE(slideA().firstChildElement(QStringLiteral("table")).isNull());
    EXPECT_NE(editor->assetHolder()->currentPane(), nullptr);
}

} // namespace zorv::test
