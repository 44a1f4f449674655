/*
 * Lays out one content slide in an 800 x 600 box and checks where its title and graphic end up.
 * Each test passes the slide's inner XML to lay(), which builds the document, gives the view its
 * theme styles and size and then initialises it. The picture named in the XML comes from the image
 * cache that EngineTest fills in its SetUp.
 */
#include "player/engine/DrawSlideSprite.h"

#include "EngineFixture.h"
#include "graphics/SlideTextField.h"

using namespace zorv;
using namespace zorv::test;

namespace {
// Keeps the slide's document next to the view that was initialised from its root element.
struct Laid {
    std::unique_ptr<DrawSlideSprite> view;
    QDomDocument slideDoc;
};
} // namespace

class SlideView : public EngineTest {
protected:
    Laid lay(const QString& inner) {
        Laid l;
        l.slideDoc.setContent("<slide type='content'>" + inner + "</slide>");
        l.view = std::make_unique<DrawSlideSprite>();
        l.view->_xmlThemes = styles(shippedFolder("marvel"));
        l.view->setSize(800, 600);
        // The styles and the box size are set before init(), which is given the slide to show.
        l.view->init(l.slideDoc.documentElement());
        return l;
    }
};

TEST_F(SlideView, TitleWithoutGraphicIsCentredVertically) {
    Laid l = lay("<title>Only a title</title>");
    SlideTextField* field = l.view->slideTextFeild();
    const double textHeight = field->document()->size().height();
    EXPECT_NEAR(field->y(), (600 - textHeight) / 2, 0.01);
    EXPECT_EQ(l.view->slideAsset(), nullptr);
    EXPECT_EQ(l.view->width(), 800); // reports the box
}

TEST_F(SlideView, EmptyTitleLeavesTheGraphicTheWholeBox) {
    Laid l = lay("<title></title><image><path>Pictures/a.png</path></image>");
    QGraphicsObject* asset = l.view->slideAsset();
    ASSERT_NE(asset, nullptr);
    EXPECT_DOUBLE_EQ(asset->y(), 20);
    // The width property is the size before scaling, so it is multiplied by the scale to get what
    // is seen. A shown width of 700, for example, would put x at 50.
    const double shownW = asset->property("width").toDouble() * asset->scale();
    EXPECT_NEAR(asset->x(), (800 - shownW) / 2, 0.01);
    EXPECT_NEAR(asset->property("height").toDouble() * asset->scale(), 600, 0.5);
}

TEST_F(SlideView, LongTitleBesideAGraphicShrinksToHalfTheBox) {
    Laid l = lay("<title>" + QString("A long title that wraps ").repeated(8) +
                 "</title><image><path>Pictures/a.png</path></image>");
    SlideTextField* field = l.view->slideTextFeild();
    // 300 is half of the box height of 600.
    EXPECT_LE(field->document()->size().height(), 300);
    QGraphicsObject* asset = l.view->slideAsset();
    ASSERT_NE(asset, nullptr);
    EXPECT_GT(asset->y(), field->y());
}

TEST_F(SlideView, ClearRemovesEveryChildTheTitleFieldToo) {
    Laid l = lay("<title>Gone</title><image><path>Pictures/a.png</path></image>");
    ASSERT_TRUE(l.view->slideAsset());
    l.view->clear();
    EXPECT_TRUE(l.view->childItems().isEmpty());
    EXPECT_EQ(l.view->slideTextFeild(), nullptr);
    EXPECT_EQ(l.view->slideAsset(), nullptr);
    l.view->align(); // a late layout pass finds nothing to lay out
}
