/*
 * Exercises the crop overlay by dragging its handles and its middle, then reading the resulting
 * rectangle. The stored clip is in source pixels and the results are in overlay units, so a 1600 x
 * 1200 picture in a 400 x 300 overlay is divided by 4. Since the overlay sits at the scene's
 * origin, scene points and overlay points are the same. Each finished drag should raise one
 * handles-resized event, which the fixture's recorder counts.
 */
#include "graphics/image/CropImage.h"

#include "ImageTestSupport.h"
#include "graphics/image/CropHandle.h"

namespace zorv::test {
namespace {

// An overlay of 400 x 300 at the scene's origin.
class CropImageTest : public ImageTest {
protected:
    CropImage* overlay(QSize source, std::optional<QRectF> clip = std::nullopt) {
        auto* crop = new CropImage();
        scene->addItem(crop);
        crop->setSize(400, 300);
        crop->setSource(solid(source.width(), source.height(), Qt::red));
        crop->setRectClip(clip);
        // Runs after the size, picture and clip are set, as the layout depends on all three.
        // Without a clip the crop covers the whole picture.
        crop->resize();
        // Listening starts after the setup, so the count holds what the test's own input caused.
        resized = listen(crop, CropImage::EVENT_HANDLES_RESIZED);
        return crop;
    }
    // The scene centre of a handle.
    static QPointF handleCentre(CropImage* crop, const QString& name) {
        // The list may hold null entries, hence the check. An unknown name fails the test without
        // stopping it and returns the origin.
        for (CropHandle* h : crop->handles())
            if (h && h->name() == name)
                return h->mapToScene(QPointF(h->width() / 2, h->height() / 2));
        ADD_FAILURE() << name.toStdString();
        return {};
    }
    // Replaced by each overlay() call, so in a loop the count starts again at 0 for every case.
    std::unique_ptr<Recorder> resized;
};

TEST_F(CropImageTest, StartsFromTheStoredClipScaledIntoTheOverlay) {
    // Divided by 4, the clip (160, 120, 800, 600) becomes (40, 30, 200, 150). Most drag tests
    // below start from this rectangle.
    CropImage* crop = overlay({1600, 1200}, QRectF(160, 120, 800, 600));
    EXPECT_EQ(crop->realWidth(), 400);
    EXPECT_EQ(crop->realHeight(), 300);
    EXPECT_EQ(crop->objOrgCoord(), QRectF(0, 0, 400, 300));
    EXPECT_EQ(crop->objCroppedCoord(), QRectF(40, 30, 200, 150));
    EXPECT_EQ(crop->objCropRefCoord(), QRectF(40, 30, 200, 150));
    // The layer moves to the crop's corner, so handle positions are relative to the crop and not
    // to the overlay.
    EXPECT_EQ(crop->handleLayer()->pos(), QPointF(40, 30));
}

TEST_F(CropImageTest, SmallPictureIsCentredAndNotEnlarged) {
    CropImage* crop = overlay({100, 50});
    // The scale stops at 1, and the spare space is split evenly: (400 - 100) / 2 = 150 and (300 -
    // 50) / 2 = 125.
    EXPECT_EQ(crop->objOrgCoord(), QRectF(150, 125, 100, 50));
    EXPECT_EQ(crop->objCroppedCoord(), QRectF(150, 125, 100, 50));
    EXPECT_EQ(crop->veilLayer()->pos(), QPointF(150, 125));
}

TEST_F(CropImageTest, HandlesSitInsideTheCropRectangle) {
    CropImage* crop = overlay({1600, 1200}, QRectF(160, 120, 801, 601));
    // 200.25 x 150.25 units: positions to whole units, halves upward.
    const double w = crop->objCroppedCoord().width();
    const double h = crop->objCroppedCoord().height();
    for (CropHandle* handle : crop->handles()) {
        SCOPED_TRACE(handle->name().toStdString());
        const QPointF p = handle->pos();
        EXPECT_EQ(p.x(), std::floor(p.x()));
        EXPECT_EQ(p.y(), std::floor(p.y()));
        EXPECT_GE(p.x(), 0);
        EXPECT_GE(p.y(), 0);
        // Rounding to whole units can carry a handle a fraction past the true edge, so the bound
        // is 201 for a width of 200.25.
        EXPECT_LE(p.x() + handle->width(), std::ceil(w));
        EXPECT_LE(p.y() + handle->height(), std::ceil(h));
    }
    EXPECT_EQ(crop->handles().size(), 8);
    // 200.25 / 2 - 16 + 0.5 = 84.625, floored to 84.
    EXPECT_EQ(crop->handles().at(1)->pos(), QPointF(std::floor(w / 2 - 16 + 0.5), 0));
}

TEST_F(CropImageTest, HandleDragsFollowTheTable) {
    // The dragged edge lands exactly at the finger, wherever the handle was gripped, and the
    // opposite edge stays. TopLeft to (1, 1) keeps the right edge at 240 and the bottom at 180,
    // which gives 239 x 179. If the edges would cross, the side becomes 15; Left at 399 is also
    // held back to 400 - 15 = 385.
    struct Case {
        const char* handle;
        QPointF to;
        QRectF expected;
    };
    // Start: crop (40, 30, 200, 150) in the picture (0, 0, 400, 300).
    const Case cases[] = {
        {"Left", {100, 105}, {100, 30, 140, 150}},
        {"Left", {300, 105}, {300, 30, 15, 150}}, // beyond the right edge: 15 at the finger
        {"Left", {399, 105}, {385, 30, 15, 150}}, // never closer than 15 to the picture's edge
        {"Right", {10, 105}, {40, 30, 15, 150}},  // beyond the left edge: 15 at the old left
        {"Right", {399, 105}, {40, 30, 359, 150}},
        {"Top", {140, 250}, {40, 250, 200, 15}},
        {"Bottom", {140, 5}, {40, 30, 200, 15}},
        {"TopLeft", {1, 1}, {1, 1, 239, 179}},
        {"BottomRight", {300, 250}, {40, 30, 260, 220}},
        {"TopRight", {300, 100}, {40, 100, 260, 80}},
        {"BottomLeft", {60, 299}, {60, 30, 180, 269}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        // Deletes the previous case's overlay, which would otherwise lie in the same place and
        // could take the press.
        scene->clear();
        CropImage* crop = overlay({1600, 1200}, QRectF(160, 120, 800, 600));
        drag(handleCentre(crop, QString::fromLatin1(c.handle)), c.to);
        EXPECT_EQ(crop->objCroppedCoord(), c.expected);
        // The reference rectangle has caught up with the crop by the end of the drag.
        EXPECT_EQ(crop->objCropRefCoord(), c.expected);
        EXPECT_EQ(resized->count, 1);
        EXPECT_TRUE(crop->dragHandle().isEmpty());
    }
}

TEST_F(CropImageTest, MoveDragStopsAtEveryEdgeAndKeepsTheSize) {
    struct Case {
        const char* name;
        QPointF by;
        QPointF corner;
    };
    // The corner is held between (0, 0) and the picture's size less the crop's: 400 - 200 = 200
    // across and 300 - 150 = 150 down. For "right" the finger is clamped to 399, a shift of 259;
    // 40 + 259 = 299 is then cut to 200.
    const Case cases[] = {
        {"left", {-300, 0}, {0, 30}},  {"right", {300, 0}, {200, 30}}, {"up", {0, -300}, {40, 0}},
        {"down", {0, 250}, {40, 150}}, {"inside", {10, 20}, {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->clear();
        CropImage* crop = overlay({1600, 1200}, QRectF(160, 120, 800, 600));
        // The centre of the crop, 40 + 100 and 30 + 75, away from the handles, so the press moves
        // the whole rectangle.
        const QPointF from(140, 105);
        QPointF to = from + c.by;
        // Stay on the overlay: leaving it ends the drag.
        to.setX(std::clamp(to.x(), 1.0, 399.0));
        to.setY(std::clamp(to.y(), 1.0, 299.0));
        pressAt(from);
        moveTo(from + (to - from) / 2);
        moveTo(to);
        releaseAt(to);
        EXPECT_EQ(crop->objCroppedCoord().topLeft(), c.corner);
        EXPECT_EQ(crop->objCroppedCoord().size(), QSizeF(200, 150));
        EXPECT_EQ(resized->count, 1);
    }
}

TEST_F(CropImageTest, PressOnTheVeilDoesNothing) {
    CropImage* crop = overlay({1600, 1200}, QRectF(160, 120, 800, 600));
    // The press is left of and above the crop's corner at (40, 30). Passing over the crop later in
    // the gesture does not start a drag.
    drag({20, 20}, {200, 200});
    EXPECT_EQ(crop->objCroppedCoord(), QRectF(40, 30, 200, 150));
    EXPECT_EQ(resized->count, 0);
}

TEST_F(CropImageTest, TapOnAHandleReportsTheUnchangedRectangle) {
    CropImage* crop = overlay({1600, 1200}, QRectF(160, 120, 800, 600));
    // The centre of a handle lies inside the crop's edge, so this also shows that a press alone
    // does not pull the edge to the finger. The event is raised all the same.
    tapAt(handleCentre(crop, "BottomRight"));
    EXPECT_EQ(resized->count, 1);
    EXPECT_EQ(crop->objCroppedCoord(), QRectF(40, 30, 200, 150));
}

TEST_F(CropImageTest, LeavingTheOverlayEndsTheDrag) {
    CropImage* crop = overlay({1600, 1200}, QRectF(160, 120, 800, 600));
    pressAt(handleCentre(crop, "Right"));
    moveTo({300, 105});
    // 450 is past the overlay's width of 400. The drag ends there with the last position inside,
    // 300, so the width is 300 - 40 = 260, and the later move and release change nothing.
    moveTo({450, 105});
    EXPECT_EQ(resized->count, 1);
    EXPECT_FALSE(crop->isDragging());
    moveTo({350, 105});
    releaseAt({350, 105});
    EXPECT_EQ(crop->objCroppedCoord(), QRectF(40, 30, 260, 150));
    EXPECT_EQ(resized->count, 1);
}

TEST_F(CropImageTest, TinyPictureGetsTheSmallestCropBeginningLeftOfIt) {
    CropImage* crop = overlay({10, 10});
    EXPECT_EQ(crop->objOrgCoord(), QRectF(195, 145, 10, 10));
    // The picture spans 195 to 205 across and 145 to 155 down. The finger leaves a width of 3,
    // which is raised to 15, and the start is pulled back to 205 - 15 = 190. The height gets the
    // same treatment although only the right handle moved: 155 - 15 = 140.
    drag(handleCentre(crop, "Right"), {198, 150});
    // Both sides at least 15, no closer than 15 to the far edges.
    EXPECT_EQ(crop->objCroppedCoord(), QRectF(190, 140, 15, 15));
}

TEST_F(CropImageTest, RemoveAllItemsEmptiesTheOverlay) {
    CropImage* crop = overlay({1600, 1200});
    crop->removeAllItems();
    settle();
    // The items may be deleted through deleteLater(), so pending deletions are carried out before
    // the children are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(crop->childItems().isEmpty());
    // This point was inside the crop, where a tap could have raised an event before the removal.
    tapAt({200, 150});
    EXPECT_EQ(resized->count, 0);
}

} // namespace
} // namespace zorv::test
