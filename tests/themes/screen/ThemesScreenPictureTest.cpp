/*
 * Draws the whole stage into an image and judges it by its pixels, so the checks cover what is
 * visible and not just what the objects report. Both tests go online, build the screen and wait
 * for pictures or previews to load, then map an item's local rectangle to the scene and look at
 * the same rectangle of the image. The limits are loose counts and colour distances rather than
 * exact matches, which leaves room for smoothing. Several renders are also saved under
 * ZORV_BINARY_DIR.
 */
#include "ThemesScreenFixture.h"
#include "ui/ButtonListItemRender.h"
#include "ui/IconItem.h"
#include "ui/UILabel.h"

#include <QPainter>

using namespace zorv;

namespace {

class ThemesScreenPictureTest : public zorv::test::ThemesScreenFixture {
protected:
    // Source and target rectangles are the same size, so scene point (x, y) is image pixel (x, y),
    // and the checks rely on that. The black fill gives places that no item covers a defined
    // colour.
    QImage render() {
        QImage image(1024, 768, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        scene->render(&p, QRectF(0, 0, 1024, 768), QRectF(0, 0, 1024, 768));
        p.end();
        return image;
    }
    // The rectangle is clipped to the image first, so pixel is not asked for a point outside it. A
    // rectangle wholly outside counts 0, which passes a check for "none" but fails a check for
    // "more than".
    static int countWhere(const QImage& image, QRect r, const std::function<bool(QRgb)>& test) {
        r = r.intersected(image.rect());
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += test(image.pixel(x, y));
        return n;
    }
    // toAlignedRect rounds outwards, so pixels the item covers in part are included. Callers that
    // must leave the border out shrink the result.
    static QRect sceneRect(const QGraphicsItem* item, QRectF local) {
        return item->mapRectToScene(local).toAlignedRect();
    }
    // Sums the differences of the three colour channels and ignores alpha, giving 0 to 765. Black
    // against 0x54 grey is 3 * 84 = 252.
    static int distance(QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    }
};

TEST_F(ThemesScreenPictureTest, GridShowsThumbnailsNamesAndStatusIconsAndThePopupTheFirstFrame) {
    goOnline();
    makeScreen(1024, 724);
    // Moves the 724 high screen down so that it ends at the bottom of the stage, 44 + 724 = 768.
    screen->setY(44);
    screen->setThemeData();
    ASSERT_TRUE(zorv::test::waitFor([&] { return thumbnailsSettled(); }, 10000));
    const QImage grid = render();
    grid.save(QStringLiteral(ZORV_BINARY_DIR "/themes-grid.png"));

    for (const char* module : {"marvel", "harbourLights"}) {
        SCOPED_TRACE(module);
        ImageThumbnails* t = tile(QString::fromLatin1(module));
        ASSERT_TRUE(t);
        const QImage thumb = t->bitmapData();
        ASSERT_FALSE(thumb.isNull());
        // The picture: the thumbnail's own pixels, not the backdrop.
        const double pad = AppScaleValue::INT_PAD_2 * 3;
        // The point sampled on screen can be one row off the one read from the thumbnail: at a
        // height of 188 this adds 62.67, while the integer division below gives 62. The tolerance
        // of 40 absorbs that.
        const QPointF centre = t->mapToScene(pad + thumb.width() / 2.0, pad + thumb.height() / 3.0);
        const QRgb shown = grid.pixel(centre.toPoint());
        EXPECT_LT(distance(shown, thumb.pixel(thumb.width() / 2, thumb.height() / 3)), 40);
        // Matching the thumbnail is not enough, since a picture close to the backdrop's grey would
        // match even if it were not drawn.
        EXPECT_GT(distance(shown, qRgb(0x54, 0x54, 0x54)), 20);
        // The name: dark text on the grey screen below the picture.
        const QRect name = sceneRect(
            t->nameLabel(), QRectF(0, 0, t->nameLabel()->width(), t->nameLabel()->height()));
        EXPECT_GT(countWhere(grid, name, [](QRgb c) { return qGray(c) < 110; }), 30);
        // The status icon drawn over the picture.
        IconItem* icon = t->statusIcon();
        ASSERT_TRUE(icon);
        const QRect iconRect = icon->mapRectToScene(icon->boundingRect()).toAlignedRect();
        const QPoint topLeft = t->mapToScene(pad, pad).toPoint();
        ASSERT_FALSE(iconRect.isEmpty());
        int differs = 0;
        for (int y = iconRect.top(); y <= iconRect.bottom(); ++y)
            for (int x = iconRect.left(); x <= iconRect.right(); ++x) {
                // Turns the scene pixel into a thumbnail pixel. The contains test skips parts of
                // the icon that reach beyond the picture, where there is nothing to compare with.
                const QPoint in(x - topLeft.x(), y - topLeft.y());
                if (thumb.rect().contains(in) && distance(grid.pixel(x, y), thumb.pixel(in)) > 60)
                    ++differs;
            }
        EXPECT_GT(differs, 20);
    }

    // The category list open beside the grid: opaque rows with their names.
    screen->toggleCategories();
    // The list slides on the frame clock, so it is brought to rest before the picture is taken.
    advance(400);
    const QImage listed = render();
    listed.save(QStringLiteral(ZORV_BINARY_DIR "/themes-categories.png"));
    ButtonListItemRender* travel = screen->categoryRows().value(3);
    ASSERT_TRUE(travel);
    const QRect row = sceneRect(travel, QRectF(0, 0, travel->width(), travel->height()));
    EXPECT_GT(countWhere(listed, row, [](QRgb c) { return qGray(c) < 160; }), 20);
    // More than half of the row must be nearly white, which would fail if the darker grid showed
    // through.
    EXPECT_GT(countWhere(listed, row, [](QRgb c) { return qGray(c) > 245; }),
              row.width() * row.height() / 2);
    screen->toggleCategories();
    advance(400);

    // The popup's preview area shows the module's first frame.
    clickOn(tile("paperPlane"));
    PopupBuyThumbnail* popup = screen->popUp();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(zorv::test::waitFor([&] { return popup->isPreviewShown(); }));
    advance(100);
    const QImage shot = render();
    shot.save(QStringLiteral(ZORV_BINARY_DIR "/themes-popup.png"));
    const QRect area = sceneRect(popup, popup->previewArea());
    const int drawn =
        countWhere(shot, area.adjusted(2, 2, -2, -2), [](QRgb c) { return qGray(c) < 235; });
    // Asks for more than a twentieth of the area: at 400 by 300 that is over 6000 pixels darker
    // than 235.
    EXPECT_GT(drawn, area.width() * area.height() / 20);
    // Nothing of the module spills out of its area.
    const QRect below(area.left(), area.bottom() + 4, area.width(), 8);
    EXPECT_EQ(countWhere(shot, below, [](QRgb c) { return qGray(c) < 200; }), 0);
}

// Installed or not, the preview opens on a picture of the theme, not on a
// curtain or an empty holder, and playing it moves the picture.
TEST_F(ThemesScreenPictureTest, PreviewsOpenOnAPictureOfTheThemeAndMoveWhenPlayed) {
    goOnline();
    makeScreen(1024, 724);
    screen->setY(44);
    screen->setThemeData();
    struct Case {
        const char* module;
        int row;
    };
    // Row 1 is "My Themes" and row 2 is "Business", so the first two themes are installed ones and
    // the third comes from the catalogue.
    for (const Case& c : {Case{"marvel", 1}, Case{"postitNote", 1}, Case{"harbourLights", 2}}) {
        SCOPED_TRACE(c.module);
        screen->chooseRow(c.row);
        clickOn(tile(QString::fromLatin1(c.module)));
        PopupBuyThumbnail* popup = screen->popUp();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(zorv::test::waitFor([&] { return popup->isPreviewShown(); }));
        advance(100);
        const QImage still = render();
        still.save(QStringLiteral(ZORV_BINARY_DIR "/themes-preview-%1.png").arg(c.module));
        const QRect area = sceneRect(popup, popup->previewArea()).adjusted(2, 2, -2, -2);
        const int cells = area.width() * area.height();
        // Neither a black frame nor a white area with a band in a corner.
        EXPECT_LT(countWhere(still, area, [](QRgb p) { return qGray(p) < 24; }), cells / 2);
        EXPECT_LT(countWhere(still, area, [](QRgb p) { return qGray(p) > 250; }), cells / 2);
        clickOn(popup->playButton());
        advance(1500);
        const QImage played = render();
        int moved = 0;
        for (int y = area.top(); y <= area.bottom(); y += 2)
            for (int x = area.left(); x <= area.right(); x += 2)
                moved += distance(still.pixel(x, y), played.pixel(x, y)) > 30;
        // Taking every second pixel both ways gives about a quarter of the cells, and over a
        // fiftieth of those must have changed. An area of 400 by 300 has 30000 samples and needs
        // more than 600.
        EXPECT_GT(moved, cells / 4 / 50);
        screen->closePopup();
    }
}

} // namespace
