// The export popup as the user sees it: a white panel with its border, the
// icons of its buttons, and the back button's way back to the location view.
#include "export/BoxExport.h"
#include "export/ExportLocation.h"
#include "export/ExportType.h"
#include "export/ZorvExport.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/ManageModel.h"
#include "model/ZorvModel.h"
#include "platform/FrameClock.h"
#include "platform/Paths.h"
#include "platform/Xml.h"
#include "support/SceneInput.h"
#include "ui/SpriteButton.h"
#include "ui/UILabel.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace zorv::test {
namespace {

// Exact opaque mid grey, so a pixel the popup left alone can be compared for equality. Its grey
// level of 128 lies above the 100 allowed for the border and below the 230 that inked() counts
// from, so backdrop showing through an icon's area counts as ink.
constexpr QRgb BACKDROP = 0xFF808080;

class ExportPopupLook : public ::testing::Test {
protected:
    void SetUp() override {
        ManageModel::instance().strDocName = QStringLiteral("Plan.zorv");
        labels = Xml::parseFile(Paths::instance().appFile("assets/xml/labels.xml"));
        ZorvModel::instance().xmlLabel = labels.value().documentElement();
        scene = std::make_unique<QGraphicsScene>(0, 0, 800, 600);
        // No view or window hosts the scene, so it gets the activation event by hand; without it
        // QGraphicsScene counts itself as inactive.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(scene.get(), &activate);
        popup = new ZorvExport();
        // The scene owns the popup from here on, which is why the fixture keeps only a raw pointer
        // and TearDown calls closePopup() before it resets the scene.
        scene->addItem(popup);
        popup->setPos(100, 100);
        popup->setWidth(600);
        settle();
    }
    void TearDown() override {
        popup->closePopup();
        scene.reset();
    }
    // Long enough for a view change to finish: the title's fade, timed in the last test, has its
    // new text after 400 of these units.
    void settle() { FrameClock::instance().advance(2000); }
    // The image has the size of the scene rectangle, so one scene unit is one pixel and callers
    // can use sceneBoundingRect() values directly as pixel positions.
    QImage picture() const {
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(BACKDROP);
        QPainter painter(&image);
        scene->render(&painter, QRectF(image.rect()), scene->sceneRect());
        return image;
    }
    // The click goes through the scene at the item's centre instead of calling the item. A failed
    // ASSERT here leaves only this helper, so callers check the view they expect afterwards.
    void press(QGraphicsItem* item) {
        ASSERT_TRUE(item && item->isVisible());
        SceneInput(scene.get()).click(item->sceneBoundingRect().center());
    }
    // Pixels of the area that are neither white nor the button's label grey.
    static int inked(const QImage& image, const QRectF& area) {
        int n = 0;
        // Grown outward to whole pixels, then clipped so that pixel() is not asked for a point
        // outside the image. The loops include bottom() and right() because QRect's edges are
        // inclusive; an area wholly outside gives 0.
        const QRect r = area.toAlignedRect().intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(image.pixel(x, y)) < 230)
                    ++n;
        return n;
    }
    // Reads three pixels at half height around the left edge and one near the lower right corner.
    // With the left edge at 100 these are x = 106 for the white, 100 for the border and 96 for the
    // backdrop.
    void expectPanel(const QImage& image) {
        const QRectF panel = popup->sceneBoundingRect();
        // White inside, a dark border on its edge, the backdrop outside.
        EXPECT_EQ(image.pixel(int(panel.left()) + 6, int(panel.center().y())), 0xFFFFFFFF);
        EXPECT_LT(qGray(image.pixel(int(panel.left()), int(panel.center().y()))), 100);
        EXPECT_EQ(image.pixel(int(panel.left()) - 4, int(panel.center().y())), BACKDROP);
        EXPECT_EQ(image.pixel(int(panel.right()) - 6, int(panel.bottom()) - 6), 0xFFFFFFFF);
    }
    void expectIcons(const QImage& image, const QList<SpriteButton*>& buttons) {
        // An empty list would run no checks at all and pass, so it fails here. Hidden buttons are
        // skipped below, so a caller that needs one to be visible has to check that itself.
        ASSERT_FALSE(buttons.isEmpty());
        for (SpriteButton* b : buttons) {
            if (!b->isVisible())
                continue;
            SCOPED_TRACE(b->label().toStdString());
            ASSERT_TRUE(b->iconHolder());
            EXPECT_GT(inked(image, b->iconHolder()->sceneBoundingRect()), 30);
        }
    }

    // Held by the fixture and not as a local of SetUp because ZorvModel's xmlLabel is an element
    // of this document.
    Result<QDomDocument> labels;
    std::unique_ptr<QGraphicsScene> scene;
    ZorvExport* popup = nullptr;
};

// One popup walks from the location view to the type view, back, and on to Dropbox. Each press is
// settled and the view's name asserted before a picture is taken, so no half-faded view is
// measured.
TEST_F(ExportPopupLook, EachViewDrawsThePanelAndItsIcons) {
    QImage image = picture();
    expectPanel(image);
    expectIcons(image, popup->locationView()->buttons());
    EXPECT_EQ(popup->titleText(), " Select export location");
    EXPECT_EQ(popup->helpText(), "Please select the location to save the exported file to");
    EXPECT_FALSE(popup->backButton()->isVisible());

    press(popup->locationView()->button(Constants::STR_EXPORT_LOC_MAIL));
    settle();
    ASSERT_EQ(popup->viewType(), "typeView");
    image = picture();
    expectPanel(image);
    expectIcons(image, popup->typeView()->buttons());
    // The choices offered stand centred in the panel.
    QRectF offered;
    for (SpriteButton* b : popup->typeView()->buttons())
        if (b->isVisible())
            offered |= b->sceneBoundingRect();
    EXPECT_NEAR(offered.center().x(), popup->sceneBoundingRect().center().x(), 1.5);
    expectIcons(image, {popup->backButton()});
    EXPECT_EQ(popup->titleText(), " Select export type");
    EXPECT_EQ(popup->helpText(), "Please select the export format");

    press(popup->backButton());
    settle();
    ASSERT_EQ(popup->viewType(), "locationView");
    press(popup->locationView()->button(Constants::STR_EXPORT_LOC_DROPBOX));
    settle();
    ASSERT_EQ(popup->viewType(), "Dropbox");
    image = picture();
    expectPanel(image);
    expectIcons(image, {popup->backButton()});
    EXPECT_EQ(popup->titleText(), "Dropbox");
    // The panel's folder-up button shows once a sub-folder is listed; it has its icon.
    SpriteButton* up = nullptr;
    // The button is known only by being a SpriteButton child with an empty label; if several
    // matched, the last would be taken. It is shown by hand below because no folder listing
    // arrives here and expectIcons passes over hidden buttons.
    for (QGraphicsItem* child : popup->boxView()->childItems())
        if (auto* b = dynamic_cast<SpriteButton*>(child); b && b->label().isEmpty())
            up = b;
    ASSERT_TRUE(up);
    up->setVisible(true);
    expectIcons(picture(), {up});
}

TEST_F(ExportPopupLook, DropboxWithoutAnAppKeySaysSoAndOffersNoSignIn) {
    press(popup->locationView()->button(Constants::STR_EXPORT_LOC_DROPBOX));
    settle();
    ASSERT_TRUE(popup->boxView());
    EXPECT_TRUE(popup->boxView()->statusShown());
    EXPECT_EQ(popup->boxView()->statusText(), "Dropbox is not configured.");
    EXPECT_FALSE(popup->boxView()->authenticateShown());
    // Said in the middle of the empty panel, in the panel's grey words.
    const QRectF box = popup->boxView()->sceneBoundingRect();
    const QRectF line = popup->boxView()->statusLabel()->sceneBoundingRect();
    EXPECT_NEAR(line.center().x(), box.center().x(), 1.5);
    EXPECT_NEAR(line.center().y(), box.center().y(), 1.5);
    const QImage image = picture();
    // The union of all pixels darker than 200 in the label's rows, so the drawn words are measured
    // and not just the label's rectangle, which could be centred while its text is not. Columns
    // start and end 4 pixels inside the box to keep its border out.
    QRectF inkedArea;
    for (int y = int(line.top()); y < int(line.bottom()); ++y)
        for (int x = int(box.left()) + 4; x < int(box.right()) - 4; ++x)
            if (qGray(image.pixel(x, y)) < 200)
                inkedArea |= QRectF(x, y, 1, 1);
    ASSERT_FALSE(inkedArea.isEmpty());
    EXPECT_NEAR(inkedArea.center().x(), box.center().x(), 4);
    EXPECT_GT(inkedArea.height(), AppScaleValue::INT_APP_FONT_SIZE_14 * 0.6);
}

TEST_F(ExportPopupLook, TheBackButtonLeadsFromTheTypeAndDropboxViewsToAFreshLocationView) {
    for (const QString& location :
         {Constants::STR_EXPORT_LOC_DOCUMENT, Constants::STR_EXPORT_LOC_DROPBOX}) {
        SCOPED_TRACE(location.toStdString());
        // Fetched anew in each round, since the view used in the round before has been replaced by
        // the time the back button has done its work.
        ExportLocation* first = popup->locationView();
        press(first->button(location));
        settle();
        EXPECT_NE(popup->viewType(), "locationView");
        EXPECT_TRUE(popup->backButton()->isVisible());
        EXPECT_EQ(popup->backButton()->opacity(), 1.0);
        press(popup->backButton());
        settle();
        EXPECT_EQ(popup->viewType(), "locationView");
        ASSERT_TRUE(popup->locationView());
        EXPECT_EQ(popup->locationView()->opacity(), 1.0);
        EXPECT_FALSE(popup->typeView());
        EXPECT_FALSE(popup->boxView());
        EXPECT_FALSE(popup->backButton()->isVisible());
        EXPECT_EQ(popup->titleText(), " Select export location");
    }
}

TEST_F(ExportPopupLook, TheTitleFadesOutAndInAroundItsNewText) {
    popup->locationView()->choose(Constants::STR_EXPORT_LOC_MAIL);
    // The steps add up: at 150 the old title is still there, at 400 the new one is. settle() would
    // jump over the moment in between.
    FrameClock::instance().advance(150);
    EXPECT_EQ(popup->titleText(), " Select export location"); // still fading out
    FrameClock::instance().advance(250);
    EXPECT_EQ(popup->titleText(), " Select export type");
}

} // namespace
} // namespace zorv::test
