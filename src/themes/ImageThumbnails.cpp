/*
 * Draws a tile of the theme grid and fetches its picture, first from the source it was given and,
 * if that fails, once more from the server. reuse() sets entry and source, start() begins the
 * load, and the fetch callback ends in loaded() or failed(). Each load takes a new generation
 * number, and a callback with an older one is ignored. Size changes run from layout() through
 * setSize() to draw(). clear() ends the tile for good: reuse(), start(), tap() and drawing do
 * nothing after it.
 */
#include "themes/ImageThumbnails.h"

#include "graphics/image/ZorvImageImporter.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZStyleFactory.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/Paths.h"
#include "themes/ThemeAssetFetch.h"
#include "themes/ThemeEntry.h"
#include "themes/ThemeFolder.h"
#include "themes/ThemeRows.h"
#include "ui/IconItem.h"
#include "ui/IconParser.h"
#include "ui/UILabel.h"

#include <QGraphicsPixmapItem>

namespace zorv {

namespace {
const QString kModule = QStringLiteral("module");
} // namespace

ImageThumbnails::ImageThumbnails(QGraphicsItem* parent) : UIView(parent) {
    m_requests = new QObject(this);
    m_picture = new QGraphicsPixmapItem(this);
    m_picture->setTransformationMode(Qt::SmoothTransformation);
    m_picture->setPos(AppScaleValue::INT_PAD_2 * 3, AppScaleValue::INT_PAD_2 * 3);
    // A placeholder size until the picture is in; loaded() replaces it with the picture's own
    // pixel size.
    const double factor = ZorvModel::instance().isPhone ? 1.0 : AppScaleValue::INT_PAD_1;
    m_pictureW = Constants::INT_IMAGE_THUMB_WIDTH * factor;
    m_pictureH = Constants::INT_IMAGE_THUMB_HEIGHT * factor;
    m_name = new UILabel(this);
    m_name->setStyleName(QZStyleFactory::STYLE_BLACK_CONTENT);
    m_name->setStyle(QStringLiteral("textAlign"), QStringLiteral("left"));
    m_loading = new UILabel(this);
    m_loading->setStyleName(QZStyleFactory::STYLE_BLACK_CONTENT);
    m_loading->setStyle(QStringLiteral("color"), 0xFFFFFF);
    m_loading->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    m_loading->setText(STR_LOADING);
    m_loading->setVisible(false);
    layout();
}

void ImageThumbnails::reuse(const QDomElement& entry, const QString& source) {
    if (m_cleared)
        return;
    // The new number and the new request owner both cut off the old load, whose picture would
    // otherwise turn up under the new entry's name.
    ++m_generation;
    delete m_requests; // a load still in flight is dropped
    m_requests = new QObject(this);
    m_listening = false;
    m_selected = false;
    m_bitmap = QImage();
    m_picture->setPixmap(QPixmap());
    const double factor = ZorvModel::instance().isPhone ? 1.0 : AppScaleValue::INT_PAD_1;
    m_pictureW = Constants::INT_IMAGE_THUMB_WIDTH * factor;
    m_pictureH = Constants::INT_IMAGE_THUMB_HEIGHT * factor;
    // Hidden but kept, since loaded() can show it again when the next entry needs the same icon.
    if (m_icon)
        m_icon->setVisible(false);
    m_iconName.clear();
    removeLoading();
    m_name->setText(QString());
    m_data = entry;
    m_source = source;
    layout();
}

ImageThumbnails::~ImageThumbnails() = default;

QString ImageThumbnails::thumbnailEnding() {
    return AppScaleValue::INT_PAD_1 > 1.5 && !ZorvModel::instance().isPhone
               ? QStringLiteral("@2x.jpg")
               : QStringLiteral(".jpg");
}

QString ImageThumbnails::thumbnailSource(const QDomElement& entry, bool installed) {
    const QString module = entry.attribute(kModule);
    const QString ending = thumbnailEnding();
    if (installed) {
        const auto folder = ThemeFolder::forModule(module);
        return folder ? folder->path() + QLatin1Char('/') + module + ending : QString();
    }
    if (!ThemeEntry::isValidModuleName(module))
        return {};
    const QString folder = ending == QLatin1String("@2x.jpg") ? QStringLiteral("thumbnails@2x")
                                                              : QStringLiteral("thumbnails");
    return ManageModel::instance().appBaseURL + QStringLiteral("flex/zorv/assets/") + folder +
           QLatin1Char('/') + module + ending;
}

void ImageThumbnails::setData(const QDomElement& entry) {
    m_data = entry;
}

void ImageThumbnails::setSelected(bool selected) {
    m_selected = selected;
    draw();
}

bool ImageThumbnails::isLoading() const {
    return m_loading && m_loading->isVisible();
}

IconItem* ImageThumbnails::statusIcon() const {
    return m_icon && m_icon->isVisible() ? m_icon : nullptr;
}

// Without a source the tile shows no name and stays deaf to taps, because the return comes before
// both.
void ImageThumbnails::start() {
    if (m_cleared || m_source.isEmpty())
        return;
    m_loading->setVisible(true);
    load(m_source, false);
    m_name->setText(m_data.attribute(QStringLiteral("name")));
    layout();
    const QString current = DataHelper::instance().getCurrentTheme();
    if (!current.isEmpty() && m_data.attribute(kModule) == current) {
        // A listener may delete this tile while the event is out, so members are touched
        // afterwards only if the guard still holds.
        QPointer<ImageThumbnails> self(this);
        UIEvent e(EventConstants::EVENT_THEME_SELECTION_CHANGE, true, true,
                  {{QStringLiteral("show"), false}});
        EventDispatcher::instance().dispatchEvent(this, e);
        if (!self)
            return;
        // Selected after the dispatch, so a listener that deselects tiles does not undo it.
        setSelected(true);
    }
    // Set last, so a tap that arrives while the event above is out is ignored.
    m_listening = true;
}

void ImageThumbnails::tap() {
    if (!m_listening || m_cleared)
        return;
    UIEvent e(EventConstants::EVENT_THEME_SELECTION_CHANGE, true, true,
              {{QStringLiteral("show"), true}});
    EventDispatcher::instance().dispatchEvent(this, e);
}

void ImageThumbnails::load(const QString& source, bool second) {
    const int generation = ++m_generation;
    QPointer<ImageThumbnails> self(this);
    ThemeAssetFetch::fetch(source, ThemeAssetFetch::INT_MAX_THUMBNAIL_BYTES, m_requests,
                           [self, generation, second](bool ok, const QByteArray& bytes) {
                               // The guard comes first, as the other two tests read through it.
                               // The generation test drops the answer to a load that reuse() or a
                               // retry has overtaken.
                               if (!self || self->m_cleared || generation != self->m_generation)
                                   return;
                               // A failed fetch and bytes that are no picture both become a null
                               // image and so take the same way out.
                               const QImage bitmap =
                                   ok ? ZorvImageImporter::decodeOverWhite(bytes) : QImage();
                               if (bitmap.isNull())
                                   self->failed(second);
                               else
                                   self->loaded(bitmap);
                           });
}

void ImageThumbnails::loaded(const QImage& bitmap) {
    m_bitmap = bitmap;
    m_picture->setPixmap(QPixmap::fromImage(bitmap));
    m_pictureW = bitmap.width();
    m_pictureH = bitmap.height();
    removeLoading();
    const QString name = ThemeRows::isPurchased(m_data) ? QStringLiteral("ico_theme_purchased")
                                                        : QStringLiteral("ico_theme_download");
    // The object name records which icon is held, so a new one is built only when the status
    // differs. release() ends the smart pointer's ownership, and setParentItem() makes the tile
    // the owner.
    if (!m_icon || m_icon->objectName() != name) {
        delete m_icon;
        m_icon = IconParser::instance().getIcon(name, true).release();
        if (m_icon) {
            m_icon->setObjectName(name);
            m_icon->setParentItem(this);
            m_icon->setScale(AppScaleValue::INT_PAD_1);
        }
    }
    if (m_icon)
        m_icon->setVisible(true);
    m_iconName = name;
    layout();
    // Called last, when size and drawing are settled, so the callback can read the new size.
    if (onResized)
        onResized();
}

// second marks the retry; its failure ends the matter, so the tile cannot loop between failed()
// and load().
void ImageThumbnails::failed(bool second) {
    if (second) {
        removeLoading();
        return;
    }
    // Without its local picture the theme cannot count as installed here.
    m_data.setAttribute(QStringLiteral("purchased"), QStringLiteral("false"));
    const QString server = thumbnailSource(m_data, false);
    if (server.isEmpty()) {
        removeLoading();
        return;
    }
    load(server, true);
}

void ImageThumbnails::removeLoading() {
    if (m_loading)
        m_loading->setVisible(false);
}

// The labels sit in QPointers, which turn null when the labels are deleted; picture, icon and
// request owner are plain pointers and must be nulled by hand.
void ImageThumbnails::clear() {
    m_cleared = true;
    ++m_generation;
    m_listening = false;
    delete m_requests;
    m_requests = nullptr;
    m_bitmap = QImage();
    delete m_icon;
    m_icon = nullptr;
    delete m_loading.data();
    delete m_name.data();
    delete m_picture;
    m_picture = nullptr;
    graphics().clear();
}

void ImageThumbnails::sizeChanged() {
    draw();
}

void ImageThumbnails::layout() {
    if (m_cleared)
        return;
    const double pad = AppScaleValue::INT_PAD_2 * 3;
    const double w = m_pictureW + AppScaleValue::INT_PAD_4 * 3;
    const double h =
        m_pictureH + AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT + AppScaleValue::INT_PAD_5;
    if (m_name) {
        m_name->setPos(pad, pad + m_pictureH + AppScaleValue::INT_PAD_5);
        m_name->setSize(w - AppScaleValue::INT_PAD_4 * 3,
                        AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT);
    }
    if (m_loading) {
        m_loading->setPos(0, AppScaleValue::INT_PAD_30 * 3);
        m_loading->setSize(w, AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT);
    }
    if (m_icon)
        m_icon->setPos(pad + m_pictureW - m_icon->width(), pad);
    setSize(w, h); // draws
}

void ImageThumbnails::draw() {
    if (m_cleared)
        return;
    const double pad = AppScaleValue::INT_PAD_2 * 3;
    Graphics& g = graphics();
    g.clear();
    if (m_selected) {
        // Painted first and larger, so the backdrop leaves a rim of it in view: with a pad of 6
        // and a picture of 200 x 150 this is 212 x 162 from 0,0, and the backdrop covers 200 x 150
        // from 6,6.
        g.beginFill(COLOR_SELECTION, 1);
        g.drawRect(0, 0, m_pictureW + 2 * pad, m_pictureH + 2 * pad);
        g.endFill();
    }
    g.beginFill(COLOR_BACKDROP, 1);
    g.drawRect(pad, pad, m_pictureW, m_pictureH);
    g.endFill();
}

} // namespace zorv
