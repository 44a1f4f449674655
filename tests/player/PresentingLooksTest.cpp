#include "EngineFixture.h"
#include "render/module/ModuleClip.h"
#include "render/module/ModuleTextField.h"

#include <QDir>
#include <QPainter>

using namespace zorv;
using namespace zorv::test;

namespace {
const QStringList kThemes = {"marvel", "paperPlane", "postitNote"};

// Screen sizes of a tablet and of a phone on its side.
const QList<QSize> kScreens = {QSize(1366, 1024), QSize(1280, 720)};
} // namespace

class PresentingLooks : public EngineTest {
protected:
    QImage render(const QSize& screen) {
        QImage image(screen, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        scene->render(&p, QRectF(QPointF(0, 0), screen), QRectF(QPointF(0, 0), screen));
        p.end();
        // Set ZORV_LOOKS_DIR to look at what the checks saw.
        const QString dir = qEnvironmentVariable("ZORV_LOOKS_DIR");
        if (!dir.isEmpty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            image.save(QDir(dir).filePath(QString("%1_%2x%3_%4.png")
                                              .arg(info->name())
                                              .arg(screen.width())
                                              .arg(screen.height())
                                              .arg(++m_shot)));
        }
        return image;
    }
    // The stage's area on screen: the mask that holds the player.
    QRectF stageArea() const { return controller->player()->parentItem()->sceneBoundingRect(); }
    int m_shot = 0;
};

TEST_F(PresentingLooks, TheCaptionBandSpansTheZoomedPicture) {
    for (const QString& theme : kThemes)
        for (const QSize& screen : kScreens) {
            SCOPED_TRACE(
                qPrintable(theme + QString(" %1x%2").arg(screen.width()).arg(screen.height())));
            startShow(theme, {pictureSlide("Pic", 0, {}, "A caption")});
            controller->resize(screen.width(), screen.height());
            forward();
            forward(); // zoom in, the caption band comes
            ASSERT_NE(controller->captionBar(), nullptr);
            const QRectF band = controller->captionBar()->sceneBoundingRect();
            const QRectF stage = stageArea();
            EXPECT_NEAR(band.left(), stage.left(), 2);
            EXPECT_NEAR(band.right(), stage.right(), 2);
            EXPECT_NEAR(band.top(), 0, 1);
            // The picture (dark cyan) is darkened by the band across its whole
            // width, its right end included.
            const QImage shot = render(screen);
            const int y = int(band.center().y());
            for (int x :
                 {int(stage.left()) + 40, int(stage.center().x()), int(stage.right()) - 40}) {
                const QColor c = shot.pixelColor(x, y);
                EXPECT_LT(c.green() + c.blue(), 140) << "x " << x << " " << qPrintable(c.name());
            }
            controller->clear();
            delete controller;
            controller = nullptr;
        }
}

TEST_F(PresentingLooks, ATwoLineClosingTitleStaysBetweenTheEndOrnaments) {
    const QString title = "Now create your own presentation and show it";
    content.setContent(contentXml({"<title>Only</title>"}, "marvel")
                           .replace("<title>Thanks</title>", "<title>" + title + "</title>"));
    const QString folder = shippedFolder("marvel");
    begin(styles(folder),
          entryOf(Paths::instance().appFolder() + "/projectResources/ThemeList.xml", "marvel"),
          folder);
    ASSERT_TRUE(waitFor([this] { return controller->isReady() || failed; }));
    settle();
    for (int i = 0; i < 6 && !controller->endReached(); ++i)
        forward();
    ASSERT_TRUE(controller->endReached());
    ModuleClip* end = controller->player()->endModule();
    ASSERT_NE(end, nullptr);
    ModuleClip* holder = end->clip("txtEnd");
    ModuleClip* line = end->clip("endLine");
    ASSERT_TRUE(holder && line);
    ModuleTextField* field = holder->textField("txtField");
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->text(), title);
    const QRectF text = field->mapRectToScene(QRectF(0, 0, field->width(), field->textHeight()));
    ASSERT_GT(text.height(), 100); // two lines
    const QRectF ornament = line->mapRectToScene(line->childrenBoundingRect());
    ASSERT_GT(ornament.width(), 100);
    EXPECT_LT(text.bottom(), ornament.top());
    render(QSize(1024, 768));
}
