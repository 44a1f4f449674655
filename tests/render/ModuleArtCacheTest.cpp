// The pictures of module art: kept while the stage zooms, drawn again once it
// settles, and held to the module's memory budget.
#include "platform/FrameClock.h"
#include "render/module/ModuleArt.h"
#include "render/module/ModuleArtBudget.h"
#include "render/module/ModuleArtPictures.h"
#include "render/module/ModuleClip.h"
#include "render/module/ModuleDocument.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <QtMath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace zorv;

namespace {

// pieces of art, each a shadowed rectangle of w x h.
QByteArray moduleOf(int pieces, int w, int h) {
    QByteArray xml = "<module width=\"1024\" height=\"768\" frames=\"2\">";
    for (int i = 0; i < pieces; ++i)
        xml +=
            QStringLiteral("<art shadowBlur=\"8\"><rect w=\"%1\" h=\"%2\" fill=\"#3366aa\"/></art>")
                .arg(w)
                .arg(h)
                .toUtf8();
    return xml + "</module>";
}

struct Stage {
    std::shared_ptr<const ModuleDocument> document;
    std::unique_ptr<ModuleClip> root;
    ModuleArt* art = nullptr;

    explicit Stage(const QByteArray& xml, const ModuleLimits& limits = {})
        : Stage(parse(xml, limits)) {}
    explicit Stage(std::shared_ptr<const ModuleDocument> doc) : document(std::move(doc)) {
        FrameClock::instance().setManual(true);
        root.reset(ModuleClip::createRoot(document));
        art = dynamic_cast<ModuleArt*>(root->children().value(0));
    }
    static std::shared_ptr<const ModuleDocument> parse(const QByteArray& xml,
                                                       const ModuleLimits& limits = {}) {
        auto parsed = ModuleDocument::parse(xml, QDir::tempPath(), limits);
        EXPECT_TRUE(parsed.ok()) << parsed.error().toStdString();
        return parsed.value();
    }
    // Paints the art at that scale on the next frame (frames later: a snapshot).
    void paintAt(double scale, int frames = 1) {
        FrameClock::instance().step(frames);
        QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&img);
        p.scale(scale, scale);
        art->paint(&p, nullptr);
    }
};

// An upright piece is drawn at the scale it is shown at; a turned one at
// quarter steps of a doubling.
double exact(double scale) {
    return std::round(scale * 4096) / 4096;
}
double quantised(double scale) {
    return std::pow(2.0, std::ceil(std::log2(scale) * 4) / 4);
}

} // namespace

TEST(ModuleArtCache, AZoomShowsTheOldPictureAndTheSettledScaleIsDrawnOnce) {
    Stage stage(moduleOf(1, 300, 200));
    ASSERT_NE(stage.art, nullptr);
    stage.paintAt(1);
    EXPECT_EQ(stage.art->cacheScale(), 1);
    for (double s : {1.2, 1.5, 1.9, 2.2}) {
        stage.paintAt(s); // zooming: every frame a new scale
        EXPECT_EQ(stage.art->cacheScale(), 1) << s;
    }
    stage.paintAt(2.2); // settled: drawn on a worker, the old picture stands in
    EXPECT_EQ(stage.art->cacheScale(), exact(2.2));
    for (int i = 0; i < 1000 && stage.art->pictureScale() != exact(2.2); ++i) {
        QThread::msleep(2);
        stage.paintAt(2.2);
    }
    EXPECT_EQ(stage.art->pictureScale(), exact(2.2));
    Stage fresh(moduleOf(1, 300, 200)); // new: it takes the shared picture
    fresh.paintAt(2.2, 5);
    EXPECT_EQ(fresh.art->pictureScale(), quantised(2.2));
    const qint64 settled = stage.art->pictureKey();
    stage.paintAt(2.2 + 1e-9); // noise in a settled scale draws nothing again
    stage.paintAt(2.2 + 1e-9);
    EXPECT_EQ(stage.art->pictureKey(), settled);
}

TEST(ModuleArtCache, AnUprightOrTurnedPieceIsLaidDownPixelForPixel) {
    // Drawn in the pose it is shown in, the picture is moved, not resampled:
    // a pixel further on, the same pixels stand one further.
    const double s = 1.40625; // a 1024 x 768 stage on a 1920 x 1080 screen
    const auto shownAt = [&](ModuleArt* art, QPointF offset, const QTransform& pose, int frames) {
        FrameClock::instance().step(frames);
        QImage shown(700, 600, QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        QPainter p(&shown);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(offset);
        p.setTransform(pose, true);
        p.scale(s, s);
        art->paint(&p, nullptr);
        return shown;
    };
    const QRect part(60, 60, 500, 400);
    for (double degrees : {0.0, 10.0, -35.0}) {
        SCOPED_TRACE(degrees);
        Stage stage(moduleOf(1, 300, 200));
        const QTransform turn = QTransform().rotate(degrees);
        // New, it takes the upright picture its art shares; shown on, its own.
        shownAt(stage.art, QPointF(100, 100), turn, 5);
        EXPECT_EQ(stage.art->pictureTurn(), 0);
        const auto posed = [&] {
            return std::abs(stage.art->pictureTurn() - qDegreesToRadians(degrees)) < 1e-3 &&
                   stage.art->pictureScale() == exact(s);
        };
        for (int i = 0; i < 1000 && !posed(); ++i) {
            QThread::msleep(2);
            shownAt(stage.art, QPointF(100, 100), turn, 1);
        }
        EXPECT_NEAR(stage.art->pictureTurn(), qDegreesToRadians(degrees), 1e-3);
        EXPECT_EQ(stage.art->pictureScale(), exact(s));
        const QImage whole = shownAt(stage.art, QPointF(100, 100), turn, 1);
        EXPECT_EQ(shownAt(stage.art, QPointF(101, 99), turn, 1).copy(part.translated(1, -1)),
                  whole.copy(part));
    }

    // A snapshot keeps the upright picture: each turn would draw its own.
    Stage snapshot(moduleOf(1, 300, 200));
    ModuleArt::setDrawnExactly(true);
    for (int i = 0; i < 3; ++i)
        shownAt(snapshot.art, QPointF(100, 100), QTransform().rotate(10), 1);
    ModuleArt::setDrawnExactly(false);
    EXPECT_EQ(snapshot.art->pictureTurn(), 0);
    EXPECT_EQ(snapshot.art->pictureScale(), quantised(s));

    // A sheared piece keeps quarter steps of a doubling and is resampled.
    shownAt(snapshot.art, QPointF(100, 100), QTransform().shear(0.2, 0), 5);
    EXPECT_EQ(snapshot.art->cacheScale(), quantised(s));
    EXPECT_EQ(snapshot.art->pictureTurn(), 0);
}

TEST(ModuleArtCache, APaintAfterFramesWithoutOneIsDrawnAtItsScale) {
    // The export's snapshots: each one is exact, never an old picture scaled.
    Stage stage(moduleOf(1, 300, 200));
    stage.paintAt(1);
    stage.paintAt(2.5, 5);
    EXPECT_EQ(stage.art->cacheScale(), quantised(2.5));
    EXPECT_EQ(stage.art->pictureScale(), quantised(2.5)); // at once, not on a worker

    // Near its scale (the stage drawn once unseen, then shown), the shared
    // picture stands in while the piece's own is drawn on a worker.
    Stage near(moduleOf(1, 300, 200));
    near.paintAt(1.40625, 5);
    near.paintAt(1.40625, 5);
    EXPECT_EQ(near.art->cacheScale(), exact(1.40625));
    EXPECT_EQ(near.art->pictureScale(), quantised(1.40625));

    // A snapshot run may picture two frames in a row: each is still exact.
    ModuleArt::setDrawnExactly(true);
    stage.paintAt(1.3);
    EXPECT_EQ(stage.art->pictureScale(), quantised(1.3));
    ModuleArt::setDrawnExactly(false);
}

TEST(ModuleArtCache, ModulesWhoseArtWouldTakeTooMuchMemoryAreRefused) {
    const struct {
        int pieces, w, h;
        bool ok;
    } cases[] = {
        {10, 1024, 768, true},   // ten full-stage pieces: 31 MB
        {30, 1024, 768, false},  // 94 MB unzoomed
        {4, 40000, 30000, true}, // huge pieces count at twice the stage: 50 MB
        {6, 40000, 30000, false}, {2000, 10, 10, true},
    };
    for (const auto& c : cases) {
        const auto parsed = ModuleDocument::parse(moduleOf(c.pieces, c.w, c.h), QDir::tempPath());
        EXPECT_EQ(parsed.ok(), c.ok) << c.pieces << " of " << c.w << "x" << c.h;
        if (!c.ok) {
            EXPECT_TRUE(parsed.error().contains("art needs more than 64 MB"))
                << parsed.error().toStdString();
        }
    }
}

TEST(ModuleArtCache, ArtTooFarOutForIntegerPixelsHasNoPicture) {
    EXPECT_EQ(ModuleArtBudget::pixelRect(QRectF(10.5, 0, 20, 10), 2), QRect(21, 0, 40, 20));
    EXPECT_TRUE(ModuleArtBudget::pixelRect(QRectF(3e9, 0, 80, 14), 1).isEmpty());
    EXPECT_TRUE(ModuleArtBudget::pixelRect(QRectF(0, 0, 1e6, 10), 5000).isEmpty());
    EXPECT_EQ(ModuleArtBudget::pictureBytes(QRectF(-3e9, 0, 80, 14), 1), 0);
}

TEST(ModuleArtCache, AZoomPastTheBudgetDrawsSmallerPictures) {
    ModuleLimits limits;
    limits.maxArtBytes = 16 * 1024 * 1024;
    Stage stage(moduleOf(1, 1000, 700), limits);
    stage.paintAt(1);
    EXPECT_EQ(stage.art->cacheScale(), 1);
    EXPECT_EQ(stage.art->pictureScale(), 1);
    stage.paintAt(3.5, 5); // drawn for 4: 4 x 4 times the pixels, 45 MB wanted
    EXPECT_EQ(stage.art->cacheScale(), 4);
    EXPECT_GT(stage.art->pictureScale(), 2);
    EXPECT_LT(stage.art->pictureScale(), 4);
    EXPECT_LE(stage.art->pictureBytes(), limits.maxArtBytes);
}

TEST(ModuleArtCache, PiecesOfOneArtAtOneScaleShareOnePicture) {
    // A theme makes its pieces afresh on each step, and a zoom goes out and back.
    const auto document = Stage::parse(moduleOf(1, 300, 200));
    Stage first(document);
    first.paintAt(1);
    const qint64 unzoomed = first.art->pictureKey();
    Stage next(document);
    next.paintAt(1);
    EXPECT_EQ(next.art->pictureKey(), unzoomed);
    next.paintAt(2, 5);
    EXPECT_NE(next.art->pictureKey(), unzoomed);
    next.paintAt(1, 5);
    EXPECT_EQ(next.art->pictureKey(), unzoomed);

    // Other art of the same shape draws its own picture.
    Stage other(moduleOf(1, 300, 200));
    other.paintAt(1);
    EXPECT_NE(other.art->pictureKey(), unzoomed);
}

TEST(ModuleArtCache, SharedPicturesAreBoundedAndGoWithTheirArt) {
    auto& pictures = ModuleArtPictures::instance();
    pictures.clear();
    QImage picture(1024, 1024, QImage::Format_ARGB32_Premultiplied); // 4 MB
    std::vector<std::shared_ptr<ModuleArtDef>> arts;
    for (int i = 0; i < 40; ++i) {
        arts.push_back(std::make_shared<ModuleArtDef>());
        pictures.keep(arts.back(), 1, picture.copy());
    }
    EXPECT_LE(pictures.bytes(), ModuleArtPictures::LIMIT_BYTES);
    EXPECT_FALSE(pictures.find(arts.back(), 1).isNull()); // the latest stay
    EXPECT_TRUE(pictures.find(arts.front(), 1).isNull());
    EXPECT_TRUE(pictures.find(arts.back(), 2).isNull());

    const qint64 before = pictures.bytes();
    arts.pop_back(); // its module is gone
    pictures.keep(arts.front(), 1, QImage(16, 16, QImage::Format_ARGB32_Premultiplied));
    EXPECT_LT(pictures.bytes(), before);
    pictures.clear();
    EXPECT_EQ(pictures.bytes(), 0);
}

TEST(ModuleArtCache, ASnapshotRunDrawsEachPieceOnceAtEachOfItsScales) {
    // Ten stage-sized pieces: 31 MB at rest and 126 MB zoomed to 2, more than
    // a show keeps. A run's snapshots alternate between the two.
    ModuleArtPictures::instance().clear();
    const auto document = Stage::parse(moduleOf(10, 1024, 768));
    Stage stage(document);
    std::vector<ModuleArt*> pieces;
    for (QGraphicsItem* child : stage.root->childItems())
        if (auto* art = dynamic_cast<ModuleArt*>(child))
            pieces.push_back(art);
    ASSERT_EQ(pieces.size(), 10u);
    const auto paintAll = [&](double scale) {
        std::vector<qint64> keys;
        FrameClock::instance().step(5);
        QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&img);
        p.scale(scale, scale);
        for (ModuleArt* art : pieces) {
            art->paint(&p, nullptr);
            keys.push_back(art->pictureKey());
        }
        return keys;
    };
    ModuleArt::setDrawnExactly(true);
    const auto rest = paintAll(1), zoomed = paintAll(2);
    EXPECT_EQ(paintAll(1), rest);
    EXPECT_EQ(paintAll(2), zoomed);
    ModuleArt::setDrawnExactly(false);
    EXPECT_LE(ModuleArtPictures::instance().bytes(), ModuleArtPictures::LIMIT_BYTES);
    ModuleArtPictures::instance().clear();
}
