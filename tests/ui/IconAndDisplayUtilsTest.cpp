/*
 * Checks which kind of icon a device gets, that the names in a long list load, and how the display
 * helpers empty containers and build widgets. The icon tests first set the phone flag, the scale
 * or the GPU flag on shared instances and then ask for an icon, because the choice follows from
 * those settings. The container test traces one clean-up from the outer call through the
 * children's own overrides, recorded in a shared log, to the deferred deletion.
 */
#include "UiTestSupport.h"
#include "ui/AppFonts.h"
#include "ui/BitmapIcon.h"
#include "ui/CustomPanelButton.h"
#include "ui/IconParser.h"
#include "ui/ItemsRemovable.h"
#include "ui/QZDisplayUtils.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UIView.h"
#include "ui/VectorIcon.h"

#include <QFontInfo>
#include <cmath>

namespace zorv::test {

class IconTest : public UiTest {};

TEST_F(IconTest, PhonesGetVectorInstancesAtScaleOne) {
    ZorvModel::instance().isPhone = true;
    // GPU compositing is on in the bitmap test below as well, so it is not what makes the icon a
    // vector here.
    DeviceProfile::instance().setGpuComposited(true);
    EXPECT_EQ(IconParser::instance().getIcon(QString()), nullptr);
    auto icon = IconParser::instance().getIcon(QStringLiteral("ico_help"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isBitmap());
    EXPECT_EQ(icon->scale(), 1);
    EXPECT_EQ(icon->width(), icon->naturalSize().width());
}

TEST_F(IconTest, GpuTabletsGetBitmapsAtTheSpacingUnitUnlessForced) {
    // The second factor, 1.5, is the one the bitmap sizes below are checked against.
    AppScaleValue::scaleMetrics(1, 1.5);
    DeviceProfile::instance().setGpuComposited(true);
    auto icon = IconParser::instance().getIcon(QStringLiteral("ico_help"));
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->isBitmap());
    const QSizeF natural =
        IconParser::instance().createSymbol(QStringLiteral("ico_help"))->naturalSize();
    // The cast relies on the isBitmap() assertion above, which ends the test before a vector icon
    // could be read as a bitmap.
    const QImage& bitmap = static_cast<BitmapIcon*>(icon.get())->image();
    // Sizes are rounded down to whole pixels: a natural width of 25 would give 37.5 and so a
    // bitmap 37 wide.
    EXPECT_EQ(bitmap.width(), int(std::floor(natural.width() * 1.5)));
    EXPECT_EQ(bitmap.height(), int(std::floor(natural.height() * 1.5)));
    EXPECT_GT(qAlpha(bitmap.pixel(bitmap.width() / 2, 4)), 0) << "the ring of the help icon";
    // The corner lies outside the round ring, so it shows that the bitmap has a clear background.
    EXPECT_EQ(qAlpha(bitmap.pixel(0, 0)), 0);

    auto forced = IconParser::instance().getIcon(QStringLiteral("ico_help"), true);
    ASSERT_NE(forced, nullptr);
    EXPECT_FALSE(forced->isBitmap());
    // The first forced icon is still held while the second is made, so different addresses prove
    // separate instances and not one address used twice.
    EXPECT_NE(IconParser::instance().getIcon(QStringLiteral("ico_help"), true).get(), forced.get());
    EXPECT_EQ(IconParser::instance().getIcon(QString()), nullptr);
}

TEST_F(IconTest, EveryNameTheAppAsksForIsInTheLibrary) {
    const QStringList names =
        QStringLiteral(
            "ico_back_arrow ico_chart_add_node ico_charts ico_chartselected ico_check_mark "
            "ico_z_logo "
            "ico_db_folder ico_delete_entry ico_delete_entry_gray ico_deletegraph ico_diagrams "
            "ico_diagramsselected ico_doc_download ico_doc_edit ico_doc_upload ico_docdelete "
            "ico_docduplicate ico_doclist_create ico_doclist_help ico_doclist_settings "
            "ico_doclist_sort "
            "ico_docplay ico_downarrow ico_drag_handle ico_dropbox_back ico_export "
            "ico_graphics_add "
            "ico_help ico_image ico_image_crop ico_image_reset ico_image_rotate ico_imageselected "
            "ico_language_off ico_logoff ico_menu ico_more_option ico_piechart_add ico_play "
            "ico_play_close ico_playzoom ico_popupclose ico_present_autoplay ico_present_menu "
            "ico_present_next ico_present_previous ico_present_replay ico_preview_play "
            "ico_rightarrow "
            "ico_save ico_share ico_slide_add ico_slide_delete ico_slide_drag ico_slide_duplicate "
            "ico_slidelist ico_slideshow_close ico_slideshow_replay ico_table_header "
            "ico_table_header_column ico_table_header_column_footer ico_table_header_footer "
            "ico_table_plane ico_tables ico_tableselected ico_theme_category ico_theme_download "
            "ico_theme_purchased ico_themes ico_thumb ico_togglebg ico_togglebgorange "
            "ico_export_download ico_export_mail ico_export_dropbox ico_export_pdf ico_export_ppt "
            "ico_export_zorv ico_highlight ico_themes_search")
            .split(QLatin1Char(' '));
    // createSymbol() is called directly, so the result does not depend on the device settings. A
    // missing name ends the test at once because the following lines dereference the icon, while
    // an empty drawing is reported and the loop goes on.
    for (const QString& name : names) {
        auto icon = IconParser::instance().createSymbol(name);
        ASSERT_NE(icon, nullptr) << name.toStdString();
        EXPECT_GT(icon->naturalSize().width(), 0) << name.toStdString();
        EXPECT_FALSE(icon->snapshot(1).isNull()) << name.toStdString();
    }
    // The highlight star has an unlit and a lit frame.
    auto star = IconParser::instance().createSymbol(QStringLiteral("ico_highlight"));
    EXPECT_EQ(star->totalFrames(), 2);
    // Frame 2 of two can be reached, so frames are numbered from 1.
    star->gotoAndStop(2);
    EXPECT_EQ(star->currentFrame(), 2);
    // The thumb of the switch is narrower than its track.
    EXPECT_LT(IconParser::instance().getIconBitmapData(QStringLiteral("ico_thumb")).width(),
              IconParser::instance().getIconBitmapData(QStringLiteral("ico_togglebg")).width());
}

TEST_F(IconTest, UnknownAndUnsafeNamesGiveNothing) {
    EXPECT_EQ(IconParser::instance().getIcon(QStringLiteral("ico_no_such_icon")), nullptr);
    // A name with path parts must give null just as an unknown one does.
    EXPECT_EQ(IconParser::instance().createSymbol(QStringLiteral("../styles/zorv")), nullptr);
    EXPECT_TRUE(IconParser::instance().getIconBitmapData(QString()).isNull());
}

TEST_F(IconTest, FlatColourKeepsEachPixelsTransparency) {
    auto icon = stage(IconParser::instance().createSymbol(QStringLiteral("ico_check_mark")));
    icon->setColorAdjust({0xFF0000u, 1});
    const QImage image = render(QRectF(0, 0, 24, 24));
    int opaque = 0, clear = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const QRgb p = image.pixel(x, y);
            // Colour is judged only where the pixel is nearly opaque. Partly covered edge pixels,
            // with an alpha from 1 to 200, count in neither group.
            if (qAlpha(p) > 200) {
                ++opaque;
                EXPECT_TRUE(near(p & 0xFFFFFF, 0xFF0000, 20));
            } else if (qAlpha(p) == 0) {
                ++clear;
            }
        }
    }
    // The two minimums keep the test from passing on a blank picture or a solid red square: of 24
    // x 24 = 576 pixels, more than 10 must be inked and more than 200 wholly clear.
    EXPECT_GT(opaque, 10);
    EXPECT_GT(clear, 200);
}

class DisplayUtilsTest : public UiTest {};

class CleaningView : public UIView, public ItemsRemovable {
public:
    explicit CleaningView(QList<QString>* log, QString name, QGraphicsItem* parent = nullptr)
        : UIView(parent), m_log(log), m_name(std::move(name)) {}
    // The children are counted before the helper runs, since afterwards there would be none. The
    // helper calls this override on children that have it, and the override hands itself back to
    // the helper. That ends only because the helper empties its argument without calling the
    // argument's own override.
    void removeAllItems() override {
        m_log->append(m_name + QStringLiteral(" cleans ") + QString::number(childItems().size()));
        QZDisplayUtils::removeAllItems(this);
    }

private:
    // Not owned; the list must outlive every removeAllItems() call on this view.
    QList<QString>* m_log;
    QString m_name;
};

TEST_F(DisplayUtilsTest, EmptyingRunsEachChildsOwnCleanUpFirstAndLeavesNoChildren) {
    QList<QString> log;
    auto* container = stage(std::make_unique<UIView>());
    auto* first = new CleaningView(&log, QStringLiteral("first"), container);
    new UIView(first);
    new UIView(first);
    // Plain views and the button below lack the clean-up interface. They must be removed as well
    // but leave no entry in the log.
    new UIView(container);
    new CleaningView(&log, QStringLiteral("last"), container);
    QZDisplayUtils::addChild(container,
                             QZDisplayUtils::createCustomPanelButton(QStringLiteral("Ok"), 80, 40));
    // A QPointer turns null when its object is destroyed, which separates being taken off the
    // stage from being deleted.
    QPointer<CleaningView> watch(first);
    QZDisplayUtils::removeAllItems(container);
    EXPECT_TRUE(container->childItems().isEmpty());
    EXPECT_EQ(log,
              (QList<QString>{QStringLiteral("first cleans 2"), QStringLiteral("last cleans 0")}));
    EXPECT_EQ(first->scene(), nullptr) << "taken off the stage";
    // Deletion is deferred, so the view could still be read above. The pending deletes are sent by
    // hand because no event loop runs here, and after this line the raw pointer must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull()) << "and disposed";
    QZDisplayUtils::removeAllItems(nullptr);
}

TEST_F(DisplayUtilsTest, FactoriesApplyStyleSizeAndText) {
    auto label = QZDisplayUtils::createLabel(QStringLiteral("Hello"),
                                             QStringLiteral("blackContent"), 120, 30);
    EXPECT_EQ(label->text(), QStringLiteral("Hello"));
    EXPECT_EQ(label->styleName(), QStringLiteral("blackContent"));
    EXPECT_EQ(label->width(), 120);
    EXPECT_EQ(label->height(), 30);
    // The colour was never passed in, so it can only come from the named style.
    EXPECT_EQ(label->color(), 0x333333u);
    auto panel = QZDisplayUtils::createCustomPanelButton(QStringLiteral("Ok"), 80, 40, true);
    EXPECT_EQ(panel->label(), QStringLiteral("Ok"));
    EXPECT_EQ(panel->width(), 80);
    EXPECT_EQ(panel->height(), 40);
    EXPECT_TRUE(panel->isBlueButton());
    EXPECT_FALSE(
        QZDisplayUtils::createCustomPanelButton(QStringLiteral("No"), 80, 40)->isBlueButton());
    auto button = QZDisplayUtils::createButton(QStringLiteral("Save"), 90, 44);
    EXPECT_EQ(button->label(), QStringLiteral("Save"));
    EXPECT_EQ(button->width(), 90);
    EXPECT_EQ(button->height(), 44);
}

TEST_F(DisplayUtilsTest, BitmapsAreEncodedAsJpegWhateverTheName) {
    QImage image(32, 16, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 40));
    const QByteArray jpeg = QZDisplayUtils::encodePNGBitmap(image);
    ASSERT_GE(jpeg.size(), 2);
    // FF D8 is the marker that opens a JPEG stream.
    EXPECT_EQ(uchar(jpeg[0]), 0xFF);
    EXPECT_EQ(uchar(jpeg[1]), 0xD8);
    EXPECT_EQ(jpeg, QZDisplayUtils::encodeBitmap(image));
    // Only the size is compared, since JPEG does not keep exact pixel values.
    EXPECT_EQ(QImage::fromData(jpeg).size(), image.size());
    EXPECT_TRUE(QZDisplayUtils::encodeBitmap(QImage()).isEmpty());
}

TEST_F(DisplayUtilsTest, AppFamiliesDrawTheBundledFaces) {
    AppFonts::ensureRegistered();
    // QFont keeps the name it was asked for, whereas QFontInfo reports the face really used, so
    // this shows that the substitution works.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("ZorvFontFalse"))).family(), AppFonts::APP_FONT_FACE);
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Helvatica"))).family(), AppFonts::DEVICE_FONT_FACE);
    EXPECT_EQ(AppFonts::resolveFamily(QStringLiteral("Helvatica")), AppFonts::DEVICE_FONT_FACE);
}

} // namespace zorv::test
