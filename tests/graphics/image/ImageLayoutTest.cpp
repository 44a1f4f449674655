/*
 * Drives an image panel inside a real graphics scene and checks both what it shows and what it
 * writes into the slide's image element. A test usually puts the element into the slide and a
 * bitmap into the cache first and opens the panel afterwards, because opening reads both. Input
 * then arrives as scene taps, drags and wheel turns, or as gesture events dispatched to the
 * picture view. Results are read back from the slide's XML, from the model's cache and its
 * hasChanges flag, and from rendered pixels. Picks and loads report through the event loop, so
 * their results can be checked only after settle() or waitFor().
 */
#include "graphics/image/ImageLayout.h"

#include "ImageTestSupport.h"
#include "graphics/content/ImageElement.h"
#include "graphics/image/CropHandle.h"
#include "graphics/image/CropImage.h"
#include "graphics/image/ImagePictureView.h"
#include "platform/picker/MediaPromise.h"
#include "ui/CustomToogleButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UILabel.h"
#include "ui/UITextField.h"

#include <QGraphicsSceneWheelEvent>

namespace zorv::test {
namespace {

// Serves both as the key in the image cache and as the file's path relative to the working folder.
// It has the form that imported pictures get: 26 hex digits between the prefix and the extension.
const QString kPath = QStringLiteral("Pictures/_QVRN_0123456789abcdef0123456789.png");

// A panel of 420 x 364 at the scene's origin: its picture area is
// (10, 0, 400, 300), the caption row below it.
class ImageLayoutTest : public ImageTest {
protected:
    // Opens a panel on the given slide, or on the content slide when the argument is null. Calling
    // it again adds another panel at the same place; the earlier one stays until the scene is
    // cleared.
    ImageLayout* panel(QDomElement slide = QDomElement()) {
        auto* p = new ImageLayout();
        // The listener is attached before the panel joins the scene and gets its size and data, so
        // an event sent by any of these steps is counted.
        created = listen(p, ImageLayout::EVENT_CREATION_COMPLETE);
        // The scene takes ownership here, which is why no test deletes a panel and scene->clear()
        // is enough to be rid of it.
        scene->addItem(p);
        p->setSize(420, 364);
        p->setData(slide.isNull() ? contentSlide() : slide);
        return p;
    }
    // Appends an image element for kPath to the content slide. The attributes and the caption go
    // into the XML text unescaped, so they must already be well-formed; an empty caption leaves
    // the caption element out.
    QDomElement addImage(const QString& attributes, const QString& caption = QString()) {
        auto parsed = Xml::parse(
            QStringLiteral("<image %1><path>%2</path>%3</image>")
                .arg(attributes, kPath,
                     caption.isEmpty() ? QString()
                                       : QStringLiteral("<caption>%1</caption>").arg(caption))
                .toUtf8());
        // The parsed element belongs to its own document, so a deep copy is made for the slide's
        // document before it is appended.
        QDomElement image = contentSlide()
                                .ownerDocument()
                                .importNode(parsed.value().documentElement(), true)
                                .toElement();
        contentSlide().appendChild(image);
        return image;
    }
    QDomElement image() const { return contentSlide().firstChildElement("image"); }
    // Plays a whole pick: a tap on the middle of the picture area opens the picker, the fake hands
    // over the bytes, and settle() lets the import's report reach the panel.
    void pick(ImageLayout* p, const QByteArray& bytes) {
        tapAt(p->mapToScene(p->pictureArea().center()));
        // An ASSERT leaves only this helper, not the calling test. Here it also keeps the lines
        // below from using a null picker.
        ASSERT_TRUE(lastPicker);
        ASSERT_EQ(lastPicker->browseCount(), 1);
        lastPicker->choose(bytes);
        settle();
    }
    // Sends one gesture step straight to the picture view, past the scene's hit testing. The delta
    // is in degrees and is relative to the angle reached so far: 4 and then 6 turn the picture by
    // 10.
    void rotate(ImageLayout* p, const QString& phase, double delta) {
        Event e(ImagePictureView::EVENT_GESTURE_ROTATE, false, false,
                {{"phase", phase}, {"rotation", delta}});
        EventDispatcher::instance().dispatchEvent(p->pictureView(), e);
    }
    // Gives the centre of the named crop handle in scene coordinates. Mapping through the handle
    // takes in the overlay's own position and rotation, so the point is also right for a turned
    // overlay. An unknown name records a failure and yields the scene's origin.
    QPointF handleInScene(ImageLayout* p, const QString& name) {
        for (CropHandle* h : p->cropOverlay()->handles())
            if (h && h->name() == name)
                return h->mapToScene(QPointF(h->width() / 2, h->height() / 2));
        ADD_FAILURE() << name.toStdString();
        return {};
    }
    std::unique_ptr<Recorder> created;
};

TEST_F(ImageLayoutTest, LayoutFollowsTheSize) {
    ImageLayout* p = panel();
    EXPECT_EQ(created->count, 1);
    EXPECT_EQ(p->pictureArea(), QRectF(10, 0, 400, 300));
    EXPECT_EQ(p->captionField()->y(), 310);
    // The 64 units below the picture area are split into a gap of 10, the field of 44 and a margin
    // of 10: 310 + 44 + 10 = 364.
    EXPECT_EQ(p->captionField()->height(), 44);
    EXPECT_EQ(p->captionField()->x(), 10 + p->stockArtSwitch()->width() + 20);
    // width = W - 20 - x - 10
    EXPECT_EQ(p->captionField()->x() + p->captionField()->width(), 390);
    // Without an image element the panel invites a pick, and the caption stays closed because
    // there is nothing to attach it to.
    EXPECT_EQ(p->emptyLabel()->text(), "Tap here to add an image");
    EXPECT_EQ(p->captionField()->prompt(), "Image Caption");
    EXPECT_FALSE(p->captionField()->isEnabled());
}

TEST_F(ImageLayoutTest, DrawsThePictureOverTheGreyAreaAndTheVeilOutsideTheCrop) {
    // The picture is smaller than the area, so it keeps its size and is centred on (210, 150),
    // covering x 130 to 290 and y 90 to 210. The clip is its top left quarter, x 130 to 210 and y
    // 90 to 150. The probe at (160, 130) thus falls inside the crop and the one at (260, 190)
    // outside it.
    addImage("clip=\"0,0,80,60\"");
    cache(kPath, solid(160, 120, QColor(0, 0, 255)));
    ImageLayout* p = panel();
    p->toggleCropMode();
    QImage shot(420, 364, QImage::Format_ARGB32);
    shot.fill(Qt::black);
    QPainter painter(&shot);
    // Source and target rectangles are equal, so a pixel of the shot has the same coordinates as
    // the scene point it shows.
    scene->render(&painter, QRectF(0, 0, 420, 364), QRectF(0, 0, 420, 364));
    painter.end();
    // Setting this variable to a file name keeps the rendered panel for a look by eye; the checks
    // do not depend on it.
    if (qEnvironmentVariableIsSet("ZORV_IMAGE_SHOT"))
        shot.save(qEnvironmentVariable("ZORV_IMAGE_SHOT"));
    auto rgb = [&](int x, int y) { return shot.pixel(x, y) & 0xFFFFFF; };
    // Compares each colour channel by itself and allows a difference of 12, which leaves room for
    // rounding when translucent layers are blended.
    auto near = [](uint a, uint b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 12)
                return false;
        return true;
    };
    // White panel, grey picture area (0x8C8C8C at 0.8 over white).
    EXPECT_TRUE(near(rgb(3, 355), 0xFFFFFF));
    // 0x8C is 140, and 0.8 * 140 + 0.2 * 255 = 163, which is 0xA3.
    EXPECT_TRUE(near(rgb(5, 20), 0xA3A3A3)) << std::hex << rgb(5, 20);
    // The crop shows the picture under the overlay's faint background only ...
    EXPECT_TRUE(near(rgb(160, 130), 0x3232FE)) << std::hex << rgb(160, 130);
    // ... and the veil lightens the rest.
    const uint veiled = rgb(260, 190);
    // White over blue leaves the blue channel high and lifts red from 0, so the red check is the
    // one that shows the veil was painted.
    EXPECT_GT(veiled & 0xFF, 0xE0u) << std::hex << veiled;
    EXPECT_GT((veiled >> 16) & 0xFF, 0x80u) << std::hex << veiled;
}

TEST_F(ImageLayoutTest, FirstPickCreatesTheImageWithItsPath) {
    ImageLayout* p = panel();
    pick(p, pngOf(1600, 1200));
    const QDomElement img = image();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(contentSlide().lastChildElement(), img);
    const QString path = ImageElement::path(img);
    EXPECT_TRUE(path.startsWith("Pictures/_QVRN_"));
    // Showing it wrote the type at once.
    EXPECT_EQ(img.attribute("type"), "nonStockArt");
    // The path is the only child: a pick without a caption adds no empty caption element.
    EXPECT_EQ(img.childNodes().size(), 1);
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
    // The bitmap keeps its full size and only the view is scaled: 1600 x 1200 fits 400 x 300 at a
    // factor of 0.25.
    EXPECT_EQ(p->shownBitmap().size(), QSize(1600, 1200));
    EXPECT_EQ(p->pictureView()->fittedWidth(), 400);
    EXPECT_EQ(p->pictureView()->fittedHeight(), 300);
    // The view's own origin is its centre, so (0, 0) maps to the middle of the picture area: 10 +
    // 400 / 2 and 300 / 2.
    EXPECT_EQ(p->pictureView()->mapToScene(QPointF(0, 0)), QPointF(210, 150));
    EXPECT_TRUE(p->captionField()->isEnabled());
    EXPECT_GE(fullScreenRestores, 1);
}

TEST_F(ImageLayoutTest, OpeningWritesAMissingTypeWithoutMarkingChanges) {
    addImage(QString());
    cache(kPath, solid(40, 30, Qt::blue));
    ImageLayout* p = panel();
    EXPECT_EQ(image().attribute("type"), "nonStockArt");
    // The element did change, but by opening the panel and not by an edit, so the presentation
    // must not count as modified.
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
    EXPECT_TRUE(p->stockArtSwitch()->selected());
    EXPECT_EQ(p->shownBitmap().size(), QSize(40, 30));
    // Smaller than the area: never enlarged.
    EXPECT_EQ(p->pictureView()->fittedWidth(), 40);
}

TEST_F(ImageLayoutTest, StockArtOpensDimmedAndClosedToInput) {
    addImage("type=\"stockArt\"", "Sunset");
    cache(kPath, solid(40, 30, Qt::blue));
    ImageLayout* p = panel();
    // The switch is the inverse of stock art: selected stands for "nonStockArt", unselected for
    // "stockArt".
    EXPECT_FALSE(p->stockArtSwitch()->selected());
    EXPECT_TRUE(p->stockArt());
    EXPECT_FALSE(p->captionField()->isEnabled());
    EXPECT_DOUBLE_EQ(p->captionField()->opacity(), 0.6);
    // The caption is still shown while the field is closed; only editing is barred.
    EXPECT_EQ(p->captionField()->text(), "Sunset");
    EXPECT_FALSE(ZorvModel::instance().hasChanges);

    // A tap on the switch turns it on and marks the change.
    tapAt(p->stockArtSwitch()->mapToScene(p->stockArtSwitch()->boundingRect().center()));
    EXPECT_TRUE(p->stockArtSwitch()->selected());
    EXPECT_EQ(image().attribute("type"), "nonStockArt");
    EXPECT_TRUE(p->captionField()->isEnabled());
    EXPECT_DOUBLE_EQ(p->captionField()->opacity(), 1.0);
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
}

TEST_F(ImageLayoutTest, CaptionIsWrittenOnEveryChange) {
    addImage(QString());
    cache(kPath, solid(40, 30, Qt::blue));
    ImageLayout* p = panel();
    // Focus goes to the inner text item, since that is what receives the typing. It keeps the
    // focus until the end, so the caption must be written while typing and not on leaving the
    // field.
    scene->setFocusItem(p->captionField()->txtLabel(), Qt::MouseFocusReason);
    p->captionField()->txtLabel()->typeText("Hi");
    EXPECT_EQ(ImageElement::caption(image()), "Hi");
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
}

TEST_F(ImageLayoutTest, NewPickReplacesOnlyThePath) {
    addImage("type=\"stockArt\" rotation=\"12\" clip=\"1,2,3,4\" filter=\"Sepia\"", "Kept");
    cache(kPath, solid(40, 30, Qt::blue));
    ImageLayout* p = panel();
    // The picture is stock art here, which closes the caption but not the picture area: a tap
    // still opens the picker.
    pick(p, pngOf(50, 50));
    const QDomElement img = image();
    EXPECT_NE(ImageElement::path(img), kPath);
    EXPECT_EQ(ImageElement::caption(img), "Kept");
    // A first pick ends up as "nonStockArt"; replacing a picture leaves the type as it was.
    EXPECT_EQ(img.attribute("type"), "stockArt");
    EXPECT_EQ(img.attribute("rotation"), "12");
    EXPECT_EQ(img.attribute("clip"), "1,2,3,4");
    EXPECT_EQ(img.attribute("filter"), "Sepia");
    // The previous picture keeps its cache entry.
    EXPECT_TRUE(ZorvModel::instance().arrAllImages.contains(kPath));
    EXPECT_EQ(ZorvModel::instance().arrAllImages.size(), 2);
    EXPECT_EQ(p->shownBitmap().size(), QSize(50, 50));
}

TEST_F(ImageLayoutTest, RefusedPicksShowTheirNoticeAndChangeNothing) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString notice;
    };
    // The first case is one byte over the limit of 3000000. The second begins with a GIF signature
    // but has no picture behind it, so looking at the first bytes would not be enough to refuse
    // it.
    const Case cases[] = {
        {"too large", QByteArray(3000001, 'x'), "Image size exceeds 3mb"},
        {"not a picture", QByteArray("GIF89a but not really"),
         "This picture cannot be read. Please choose another one."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's panel, so that the tap in pick() reaches the new one.
        scene->clear();
        ZorvModel::instance().hasChanges = false;
        ImageLayout* p = panel();
        pick(p, c.bytes);
        // The importer reports the size refusal as finished text but the unreadable picture as the
        // code "invalidfile", so the second notice also shows that the panel turns the code into a
        // sentence.
        EXPECT_EQ(noticeText(), c.notice);
        EXPECT_TRUE(image().isNull());
        EXPECT_FALSE(ZorvModel::instance().hasChanges);
        EXPECT_TRUE(pictureFiles().isEmpty());
        EXPECT_TRUE(p->shownBitmap().isNull());
    }
}

TEST_F(ImageLayoutTest, DataArrivingLaterIsImportedWhenComplete) {
    ImageLayout* p = panel();
    // With the panel at the origin, (210, 150) is the centre of its picture area.
    tapAt({210, 150});
    ASSERT_TRUE(lastPicker);
    lastPicker->chooseLater();
    settle();
    // The event loop has run, yet the slide is untouched: choosing alone must not create an
    // element while the bytes are still on their way.
    EXPECT_TRUE(image().isNull());
    lastPicker->completeLater(pngOf(20, 20));
    settle();
    ASSERT_FALSE(image().isNull());
    EXPECT_EQ(p->shownBitmap().size(), QSize(20, 20));
}

TEST_F(ImageLayoutTest, UnreadableDataShowsTheNotice) {
    panel();
    tapAt({210, 150});
    lastPicker->chooseLater();
    lastPicker->failLater();
    settle();
    // Bytes that never arrive get the same sentence as bytes that cannot be decoded.
    EXPECT_EQ(noticeText(), "This picture cannot be read. Please choose another one.");
    EXPECT_TRUE(image().isNull());
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
}

TEST_F(ImageLayoutTest, CancelledOrMissingPickerChangesNothing) {
    ImageLayout* p = panel();
    tapAt({210, 150});
    lastPicker->cancel();
    EXPECT_TRUE(image().isNull());

    // The factory reads this flag whenever it makes a picker, so the change applies from the next
    // tap on.
    pickerSupported = false;
    const int made = pickersMade;
    tapAt({210, 150});
    // A picker is made even so, because it is the picker itself that tells whether it is
    // supported.
    EXPECT_EQ(pickersMade, made + 1);
    // An unsupported picker is dropped at once, never browsed.
    EXPECT_TRUE(!lastPicker || lastPicker->browseCount() == 0);
    EXPECT_TRUE(p->shownBitmap().isNull());
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
}

TEST_F(ImageLayoutTest, RotateModeTurnsThePictureAndStoresTheShownAngle) {
    addImage("rotation=\"45\"");
    cache(kPath, solid(160, 120, Qt::blue));
    ImageLayout* p = panel();
    // Shown at the stored angle.
    EXPECT_EQ(p->pictureView()->rotation(), 45);
    EXPECT_EQ(p->pictureView()->mapToScene(QPointF(0, 0)), QPointF(210, 150)); // about its centre

    // Outside rotate mode the gesture does nothing and a tap picks.
    rotate(p, "update", 30);
    EXPECT_EQ(p->pictureView()->rotation(), 45);

    p->toggleRotate();
    const int picked = pickersMade;
    tapAt({210, 150});
    // The same tap outside rotate mode would have raised the count by one.
    EXPECT_EQ(pickersMade, picked) << "a tap in rotate mode does not pick";
    rotate(p, "begin", 0);
    rotate(p, "update", 4);
    rotate(p, "update", 6);
    // Updates only turn the view. The element and the flag wait for the "end" phase, so a gesture
    // in progress leaves no half-way angles in the slide.
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
    rotate(p, "end", 0);
    // The gesture goes on from the stored angle.
    EXPECT_EQ(image().attribute("rotation"), "55");
    EXPECT_TRUE(ZorvModel::instance().hasChanges);

    // The angle stays between -180 and 180.
    rotate(p, "update", 127.5);
    rotate(p, "end", 0);
    // 55 + 127.5 = 182.5 is beyond 180, so a full turn is taken off: 182.5 - 360 = -177.5.
    EXPECT_EQ(image().attribute("rotation"), "-177.5");

    // Opened again, the panel shows what was stored.
    p->clear();
    EXPECT_EQ(panel()->pictureView()->rotation(), -177.5);
}

TEST_F(ImageLayoutTest, StoredAnglesThatAreNoAngleShowUpright) {
    // Qt's number parsing accepts "nan" and "inf" as valid doubles, so a check for a failed
    // conversion alone would let them through to the view. "1e999" overflows the range of a
    // double.
    for (const char* stored : {"", "abc", "nan", "inf", "1e999"}) {
        scene->clear();
        // On the first pass there is no image yet; removing a null node does nothing.
        contentSlide().removeChild(image());
        addImage(QStringLiteral("rotation=\"%1\"").arg(QLatin1String(stored)));
        cache(kPath, solid(160, 120, Qt::blue));
        EXPECT_EQ(panel()->pictureView()->rotation(), 0) << stored;
    }
    scene->clear();
    contentSlide().removeChild(image());
    addImage("rotation=\"400\"");
    // A finite angle out of range is not rejected but brought into range: 400 - 360 = 40.
    EXPECT_EQ(panel()->pictureView()->rotation(), 40);
}

TEST_F(ImageLayoutTest, WheelTurnsThePictureInRotateModeOnly) {
    addImage(QString());
    cache(kPath, solid(160, 120, Qt::blue));
    ImageLayout* p = panel();
    auto wheel = [&](int delta) {
        // The event is built by hand and sent to the scene, which passes it to the item under the
        // scene position, so this also checks that the wheel reaches the picture.
        QGraphicsSceneWheelEvent e(QEvent::GraphicsSceneWheel);
        e.setScenePos({210, 150});
        e.setScreenPos({210, 150});
        e.setDelta(delta);
        e.setOrientation(Qt::Vertical);
        QCoreApplication::sendEvent(scene.get(), &e);
    };
    wheel(120);
    EXPECT_FALSE(image().hasAttribute("rotation"));
    p->toggleRotate();
    wheel(-240);
    // Qt counts 120 for one wheel notch, so -240 is two notches back, each turning the picture by
    // 5 degrees. There is no "end" phase: the angle is stored with the wheel event itself.
    EXPECT_EQ(p->pictureView()->rotation(), -10);
    EXPECT_EQ(image().attribute("rotation"), "-10");
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
}

TEST_F(ImageLayoutTest, ResetTurnsBackAndEmptiesCropAndFilter) {
    addImage("rotation=\"30\" clip=\"1,2,3,4\" filter=\"Sepia\"");
    cache(kPath, solid(160, 120, Qt::blue));
    ImageLayout* p = panel();
    p->toggleRotate();
    rotate(p, "update", 25);
    rotate(p, "end", 0);
    p->toggleCropMode();
    ASSERT_TRUE(p->cropMode());
    // The finished gesture has set the flag. Clearing it here makes the last check depend on the
    // reset alone.
    ZorvModel::instance().hasChanges = false;
    p->resetImage();
    EXPECT_EQ(image().attribute("rotation"), "0");
    // attribute() returns an empty string for a missing attribute as well, so this check and the
    // next accept an empty value or none.
    EXPECT_EQ(image().attribute("clip"), "");
    EXPECT_EQ(image().attribute("filter"), "");
    EXPECT_EQ(p->pictureView()->rotation(), 0);
    EXPECT_FALSE(p->cropMode());
    EXPECT_FALSE(p->rotateMode());
    EXPECT_TRUE(ZorvModel::instance().hasChanges);
}

TEST_F(ImageLayoutTest, ResetAndCropNeedAPicture) {
    ImageLayout* p = panel();
    // Neither call has an image element to work on. Both must do nothing, and the reset must not
    // create one just to hold its default values.
    p->toggleCropMode();
    EXPECT_FALSE(p->cropMode());
    p->resetImage();
    EXPECT_TRUE(image().isNull());
    EXPECT_FALSE(ZorvModel::instance().hasChanges);
}

TEST_F(ImageLayoutTest, CropTapWritesTheClipInSourcePixels) {
    struct Case {
        const char* name;
        QString stored;
        QString handle;
        double dragToX; // in the overlay; 0: a tap without movement
        QString expected;
    };
    // The picture is shown at a quarter of its size, so one overlay unit is 4 source pixels. The
    // stored crop 160,120,800,600 lies at 40,30,200,150 in the overlay, with its right edge at
    // 240. Dragging that edge to 140 leaves a width of 100, stored as 400. A clip with only three
    // numbers is taken as no crop, giving the whole picture.
    const Case cases[] = {
        {"uncropped tap", QString(), "BottomRight", 0, "0,0,1600,1200"},
        {"stored crop tap", "160,120,800,600", "TopLeft", 0, "160,120,800,600"},
        {"too few parts", "160,120,800", "BottomRight", 0, "0,0,1600,1200"},
        {"drag right edge", "160,120,800,600", "Right", 140, "160,120,400,600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->clear();
        contentSlide().removeChild(image());
        addImage(c.stored.isEmpty() ? QString() : QStringLiteral("clip=\"%1\"").arg(c.stored));
        cache(kPath, solid(1600, 1200, Qt::blue));
        ImageLayout* p = panel();
        // Cleared after opening, so that only the tap or the drag can set it.
        ZorvModel::instance().hasChanges = false;
        p->toggleCropMode();
        ASSERT_TRUE(p->cropMode());
        // The scaled picture fills the whole area, so the overlay starts at its corner; an overlay
        // x becomes a scene x by adding 10, as the drag below does.
        EXPECT_EQ(p->cropOverlay()->pos(), QPointF(10, 0));
        const QPointF from = handleInScene(p, c.handle);
        if (c.dragToX == 0)
            tapAt(from);
        else
            drag(from, QPointF(10 + c.dragToX, from.y()));
        // A tap that moves nothing still writes the clip, and the way from source pixels to the
        // overlay and back must not shift it by a pixel.
        EXPECT_EQ(image().attribute("clip"), c.expected);
        EXPECT_TRUE(ZorvModel::instance().hasChanges);
    }
}

TEST_F(ImageLayoutTest, TinyPictureCropReachesBeyondIt) {
    addImage(QString());
    cache(kPath, solid(10, 10, Qt::blue));
    ImageLayout* p = panel();
    p->toggleCropMode();
    const QPointF from = handleInScene(p, "Right");
    // The picture is not enlarged, so a scene unit is a source pixel and pulling the edge in by 3
    // would plainly give a width of 7. The crop stored for a picture this small still covers all
    // of it.
    drag(from, from + QPointF(-3, 0));
    // Held to the picture's own pixels.
    EXPECT_EQ(image().attribute("clip"), "0,0,10,10");
}

TEST_F(ImageLayoutTest, OverlayBlocksTheGestureUntilCropEnds) {
    addImage(QString());
    cache(kPath, solid(160, 120, Qt::blue));
    ImageLayout* p = panel();
    p->toggleRotate();
    p->toggleCropMode();
    // Crop mode lies on top of rotate mode and does not end it, so both are on while the overlay
    // is shown.
    ASSERT_TRUE(p->rotateMode());
    rotate(p, "update", 20);
    // Rotate mode alone does not let a gesture through: with the overlay open the picture has to
    // stay still beneath it.
    EXPECT_EQ(p->pictureView()->rotation(), 0);
    // A tap over the picture goes to the overlay (a move drag without
    // movement), not to the picker.
    const int picked = pickersMade;
    tapAt({210, 150});
    EXPECT_EQ(pickersMade, picked);
    const QString clip = image().attribute("clip");
    EXPECT_EQ(clip, "0,0,160,120");
    p->toggleCropMode();
    EXPECT_TRUE(p->rotateMode());
    rotate(p, "update", 20);
    EXPECT_EQ(p->pictureView()->rotation(), 20);
    // "rotate" closes crop mode without writing anything.
    p->toggleCropMode();
    // Rotate mode was still on under the overlay, so this one call closes the crop and also
    // switches rotate mode off.
    p->toggleRotate();
    EXPECT_FALSE(p->cropMode());
    EXPECT_FALSE(p->rotateMode());
    EXPECT_EQ(image().attribute("clip"), clip);
}

TEST_F(ImageLayoutTest, PictureIsLoadedFromTheWorkingFolderOnce) {
    addImage(QString());
    QDir().mkpath(workingFolder() + "/Pictures");
    QFile file(workingFolder() + "/" + kPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngOf(64, 32));
    file.close();

    ImageLayout* first = panel();
    EXPECT_TRUE(ZorvModel::instance().arrLoadAssetsQueue.contains(kPath));
    // The load has only been queued, so the panel opens without a picture and gets it by a later
    // report.
    EXPECT_TRUE(first->shownBitmap().isNull());
    // Closed and opened again while the load runs: the new panel gets the
    // picture when it arrives, and so does a second panel open at that time.
    first->clear();
    ImageLayout* second = panel();
    ImageLayout* other = panel();
    // Three panels have asked for the same path by now. They share one queue entry, so the file is
    // read once.
    EXPECT_EQ(ZorvModel::instance().arrLoadAssetsQueue.size(), 1);
    // The entry in the cache marks the end of the load; settle() then lets the report reach the
    // panels that wait for it.
    ASSERT_TRUE(waitFor([] { return ZorvModel::instance().arrAllImages.contains(kPath); }));
    settle();
    EXPECT_EQ(second->shownBitmap().size(), QSize(64, 32));
    EXPECT_EQ(other->shownBitmap().size(), QSize(64, 32));
    // A cleared panel must ignore a report for a picture it no longer shows.
    EXPECT_TRUE(first->shownBitmap().isNull());
    EXPECT_TRUE(second->pictureView()->isVisible());
    // Once more, after the load: from the cache.
    ImageLayout* third = panel();
    EXPECT_EQ(third->shownBitmap().size(), QSize(64, 32));
}

TEST_F(ImageLayoutTest, FailedLoadLeavesAnEntryWithoutBitmapAndIsNotRetried) {
    addImage(QString());
    ImageLayout* first = panel();
    ASSERT_TRUE(waitFor([] { return ZorvModel::instance().arrAllImages.contains(kPath); }));
    settle();
    // The entry without a bitmap is what remembers the failure. A path missing from the cache
    // would be loaded again, so code reading the cache has to check the bitmap and not just the
    // key.
    EXPECT_TRUE(ZorvModel::instance().arrAllImages.value(kPath).bmpd.isNull());
    EXPECT_TRUE(first->shownBitmap().isNull());
    EXPECT_FALSE(first->captionField()->isEnabled());
    // A failed load is silent, unlike a failed pick.
    EXPECT_EQ(noticeText(), "");

    // The picture appears later: still not loaded again for this presentation.
    QDir().mkpath(workingFolder() + "/Pictures");
    QFile file(workingFolder() + "/" + kPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngOf(8, 8));
    file.close();
    ImageLayout* second = panel();
    // Gives a report time to arrive, so that an empty bitmap here means no picture came and not
    // that it was checked too early.
    settle();
    EXPECT_TRUE(second->shownBitmap().isNull());
}

TEST_F(ImageLayoutTest, APathWithoutBitmapShowsNoPicture) {
    addImage(QString());
    cache(kPath, solid(40, 30, Qt::blue));
    ImageLayout* p = panel();
    p->toggleCropMode();
    ASSERT_FALSE(p->shownBitmap().isNull());
    QDomElement img = image();
    // The element is a handle to the node in the slide, so this changes the open slide behind the
    // panel's back; setData() without an argument then makes the panel read it again.
    ImageElement::setPath(img, "Pictures/_QVRN_ffffffffffffffffffffffffff.png");
    p->setData();
    EXPECT_TRUE(p->shownBitmap().isNull());
    // The overlay was laid out for the old picture, so crop mode has to end along with it.
    EXPECT_FALSE(p->cropMode());
    EXPECT_FALSE(p->captionField()->isEnabled());
}

TEST_F(ImageLayoutTest, LoadEndingAfterTheCacheWasEmptiedIsDropped) {
    addImage(QString());
    panel();
    ASSERT_TRUE(ZorvModel::instance().arrLoadAssetsQueue.contains(kPath));
    ZorvModel::instance().clear();
    // The load's report may arrive during these rounds. Were it still accepted, a picture of the
    // closed presentation would be back in the emptied cache.
    settle();
    EXPECT_TRUE(ZorvModel::instance().arrAllImages.isEmpty());
}

TEST_F(ImageLayoutTest, ImportEndingAfterClearFillsTheCacheOnly) {
    ImageLayout* p = panel();
    tapAt({210, 150});
    lastPicker->choose(pngOf(12, 12));
    // The panel is cleared before the event loop runs, so the report of the import finds a panel
    // that no longer waits for it.
    p->clear();
    settle();
    EXPECT_EQ(ZorvModel::instance().arrAllImages.size(), 1);
    // The finished picture is kept in the cache, but no slide may receive it, since the panel has
    // let go of the one it was opened on.
    EXPECT_TRUE(image().isNull());
    EXPECT_GE(fullScreenRestores, 2);
}

} // namespace
TEST_F(ImageLayoutTest, ATurnedCropFrameLiesOnThePictureAndThePanelShowsTheCrop) {
    // Left half red, right half blue; the crop keeps the blue half.
    QImage picture = solid(160, 120, Qt::blue);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 80; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    // The clip starts at x 80 and is 80 wide, which is exactly the blue half.
    addImage("rotation=\"30\" clip=\"80,0,80,120\"");
    cache(kPath, picture);
    ImageLayout* p = panel();
    auto redPixels = [&] {
        QImage shot(420, 300, QImage::Format_ARGB32);
        shot.fill(Qt::white);
        QPainter painter(&shot);
        scene->render(&painter, QRectF(0, 0, 420, 300), QRectF(0, 0, 420, 300));
        painter.end();
        int red = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Red has to lead both other channels by more than 40. That still counts red
                // lightened by the overlay, while white and grey, with equal channels, drop out.
                red += c.red() > 150 && c.red() - c.blue() > 40 && c.red() - c.green() > 40;
            }
        return red;
    };
    const QPointF centre = p->mapToScene(p->pictureArea().center());
    EXPECT_EQ(redPixels(), 0); // the crop, as the slides show it

    p->toggleCropMode();
    ASSERT_TRUE(p->cropMode());
    EXPECT_GT(redPixels(), 1000); // the whole picture under the overlay
    CropImage* overlay = p->cropOverlay();
    // The overlay must turn with the picture, or its frame would mark other pixels than the ones
    // it stores.
    EXPECT_DOUBLE_EQ(overlay->rotation(), p->pictureView()->rotation());
    // The overlay's origin is its top left corner, unlike the view's, so its centre has to be
    // worked out from its size.
    const QPointF overlayCentre =
        overlay->mapToScene(QPointF(overlay->width() / 2, overlay->height() / 2));
    EXPECT_NEAR(overlayCentre.x(), centre.x(), 0.5);
    EXPECT_NEAR(overlayCentre.y(), centre.y(), 0.5);
    // The crop frame's corner lies on the turned picture's crop corner, and a
    // tap on its handle there keeps the crop in the picture's own pixels.
    const QRectF crop = overlay->objCroppedCoord();
    // Source pixel (80, 0) is the crop's top left corner and lies halfway along the 160 wide
    // picture's top edge, which in the view's centred coordinates is x 0 and y minus half the
    // height.
    const QPointF corner = overlay->mapToScene(crop.topLeft());
    const QPointF expected = p->pictureView()->mapToScene(
        QPointF(0, -p->pictureView()->fittedHeight() / 2)); // the middle of the top edge
    EXPECT_NEAR(corner.x(), expected.x(), 1.5);
    EXPECT_NEAR(corner.y(), expected.y(), 1.5);
    tapAt(handleInScene(p, "TopLeft"));
    EXPECT_EQ(image().attribute("clip"), "80,0,80,120");

    p->toggleCropMode();
    EXPECT_FALSE(p->cropMode());
    EXPECT_EQ(redPixels(), 0);
    // The turned crop is whole in the panel: its four corners show blue.
    ImagePictureView* view = p->pictureView();
    // Out of crop mode the fitted size is that of the crop. The probes stay 3 units inside the
    // corners, clear of the blended pixels along the turned edges.
    const double hw = view->fittedWidth() / 2 - 3, hh = view->fittedHeight() / 2 - 3;
    QImage shot(420, 300, QImage::Format_ARGB32);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    scene->render(&painter, QRectF(0, 0, 420, 300), QRectF(0, 0, 420, 300));
    painter.end();
    for (const QPointF corner :
         {QPointF(-hw, -hh), QPointF(hw, -hh), QPointF(-hw, hh), QPointF(hw, hh)}) {
        const QPoint at = view->mapToScene(corner).toPoint();
        // The mask drops the alpha byte; what is left must be pure blue, so a corner cut off by
        // the panel or covered by something else would fail.
        EXPECT_EQ(shot.pixel(at) & 0xFFFFFF, 0x0000FFu) << at.x() << "," << at.y();
    }
}

} // namespace zorv::test
