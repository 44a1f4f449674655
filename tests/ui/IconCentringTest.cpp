// An icon alone on a button sits in its middle: the bounding box of its
// inked pixels is centred on the button, whatever placement the style names.
#include "UiTestSupport.h"
#include "ui/IconParser.h"
#include "ui/SpriteButton.h"
#include "ui/UIButton.h"

namespace zorv::test {

namespace {

// The box of the pixels that differ clearly from the face at the left edge.
QRect inkBox(const QImage& image) {
    const QRgb face = image.pixel(2, image.height() / 2);
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int d = std::abs(qRed(p) - qRed(face)) + std::abs(qGreen(p) - qGreen(face)) +
                          std::abs(qBlue(p) - qBlue(face)) + std::abs(qAlpha(p) - qAlpha(face));
            if (d > 90)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

struct IconCase {
    const char* style;
    const char* icon;
    bool phone;
    bool sprite; // SpriteButton, else the platform's button
    double w, h;
};

void PrintTo(const IconCase& c, std::ostream* os) {
    *os << c.style << " " << c.icon << (c.phone ? " phone" : " tablet");
}

} // namespace

class IconCentringTest : public UiTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(IconCentringTest, InkedPixelsAreCentredInTheButton) {
    const IconCase c = GetParam();
    ComponentsUtils::ensureStyleSheet();
    ZorvModel::instance().isPhone = c.phone;
    // Drawn over a mid grey so that both light and dark icons show.
    scene->setBackgroundBrush(QColor(0x808080));
    QGraphicsObject* button = nullptr;
    if (c.sprite) {
        auto* b = stage(std::make_unique<SpriteButton>(), QPointF(20, 20));
        b->setStyleName(QLatin1String(c.style));
        b->setIcon(IconParser::instance().getIcon(QLatin1String(c.icon)));
        b->setSize(c.w, c.h);
        button = b;
    } else {
        auto* b = stage(std::make_unique<UIButton>(), QPointF(20, 20));
        b->setStyleName(QLatin1String(c.style));
        b->setIcon(IconParser::instance().getIcon(QLatin1String(c.icon)));
        b->setSize(c.w, c.h);
        button = b;
    }
    ASSERT_NE(button, nullptr);
    QImage image(int(c.w), int(c.h), QImage::Format_ARGB32);
    image.fill(0xFF808080);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    scene->render(&p, QRectF(0, 0, c.w, c.h), QRectF(20, 20, c.w, c.h));
    p.end();
    const QRect ink = inkBox(image);
    ASSERT_FALSE(ink.isEmpty()) << c.style << " " << c.icon;
    const QPointF centre = QRectF(ink).center();
    EXPECT_NEAR(centre.x(), c.w / 2, 2.5) << c.style << " " << c.icon;
    EXPECT_NEAR(centre.y(), c.h / 2, 2.5) << c.style << " " << c.icon;
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, IconCentringTest,
    ::testing::Values(
        // The editor's menu and Present buttons, an outline row's graphic button.
        IconCase{"docListCreateSkin", "ico_play", false, true, 90, 44},
        IconCase{"docListCreateSkin", "ico_play", true, true, 90, 44},
        IconCase{"defaultSpriteButtonStyle", "ico_delete_entry", false, true, 60, 70},
        IconCase{"defaultSpriteButtonStyle", "ico_delete_entry", true, true, 60, 70},
        IconCase{"iconDocListButtonSkin", "ico_back_arrow", false, true, 44, 44},
        // The editor's slide-list and themes toggles: "top" with no caption.
        IconCase{"iconToogleButtonSkin", "ico_themes", false, true, 44, 44},
        IconCase{"iconToogleButtonSkin", "ico_slidelist", true, true, 44, 44},
        // The presenting bar and the sign-in screen's back arrow.
        IconCase{"iconButtonSkin", "ico_present_next", false, false, 40, 40},
        IconCase{"iconButtonSkin", "ico_back_arrow", true, false, 56, 56},
        IconCase{"iconToogleButtonSkin", "ico_themes", false, false, 60, 44}));

} // namespace zorv::test
