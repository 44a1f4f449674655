/*
 * Edits the image child of one slide element, where the lasting state lives, while m_bitmap holds
 * the whole decoded picture. setData() is the hub: it reads the element, takes the bitmap from the
 * shared cache or waits for a load, and runs again once a load or an import has filled the cache.
 * A tap leads through picker, media promise and importer back to setData(). drawPicture() shows
 * the stored crop, or the whole picture while the crop overlay is open. clear() is final:
 * m_cleared turns later calls and events away, while running loaders and importers finish without
 * the panel.
 */
#include "graphics/image/ImageLayout.h"

#include "graphics/ZorvUtils.h"
#include "graphics/content/ImageElement.h"
#include "graphics/image/CropImage.h"
#include "graphics/image/ImagePictureView.h"
#include "graphics/image/ZorvImageImporter.h"
#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZStyleFactory.h"
#include "model/ZorvModel.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/picker/CameraRoll.h"
#include "platform/picker/MediaPromise.h"
#include "store/server/SlideAssetsLoader.h"
#include "ui/CustomToogleButton.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UILabel.h"
#include "ui/UserAlerts.h"
#include "ui/UserAlertsController.h"

#include <QGraphicsScene>

namespace zorv {

namespace {
// Lambdas cannot be compared with each other, so the lambda listeners are added and removed under
// this key.
const QString kListenKey = QStringLiteral("imageLayout");
// Lifts the crop overlay over siblings that keep Qt's default z value of 0.
constexpr double kTopZ = 1000;
} // namespace

// Siblings of equal z are painted in the order they were added, so the label comes first and the
// picture covers it. The listeners come last, so an event sent during the setup reaches no
// handler.
ImageLayout::ImageLayout(QGraphicsItem* parent) : UIView(parent) {
    m_label = QZDisplayUtils::addChild(
        this,
        QZDisplayUtils::createLabel(STR_EMPTY_LABEL, QZStyleFactory::STYLE_BLACK_CONTENT, 0, 0));
    m_label->setStyle(QStringLiteral("fontSize"), AppScaleValue::INT_APP_FONT_SIZE_16);
    m_label->setStyle(QStringLiteral("color"), 0xFFFFFFu);
    m_label->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    m_label->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));

    m_mask = new UIView(this);
    // The mask lies over the label. Without mouse buttons it lets a press through to the label
    // while the picture is hidden.
    m_mask->setAcceptedMouseButtons(Qt::NoButton);
    m_mask->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    m_picture = new ImagePictureView(m_mask);

    m_switch = new CustomToogleButton(this);
    // layout() centres the switch by its height, so a switch without one takes the height of its
    // track.
    if (m_switch->height() <= 0)
        m_switch->setHeight(m_switch->trackHeight());

    m_caption = new SpriteTextFeild(this);
    m_caption->setStyleName(QZStyleFactory::STYLE_BLACK_CONTENT);
    m_caption->setStyle(QStringLiteral("color"), 0x000000u);
    m_caption->setStyle(QStringLiteral("backgroundColor"), 0xFFFFFFu);
    m_caption->setStyle(QStringLiteral("backgroundAlpha"), 1.0);
    m_caption->setStyle(QStringLiteral("borderVisible"), true);
    m_caption->setStyle(QStringLiteral("borderColor"), 0xB4B4B4u);
    m_caption->setStyle(QStringLiteral("borderAlpha"), 1.0);
    m_caption->setStyle(QStringLiteral("cornerRadius"), AppScaleValue::INT_PAD_5);
    m_caption->setMaxChar(INT_CAPTION_MAX_CHARS);
    m_caption->setPrompt(STR_CAPTION_PROMPT);
    m_caption->setText(QString());
    // The caption stays closed until setData() has a usable bitmap to go with it.
    setCaptionInput(false);

    auto& d = EventDispatcher::instance();
    d.addEventListener(m_label, PlatformEvents::CLICK, this, &ImageLayout::onLabelTap);
    d.addEventListener(m_picture, PlatformEvents::CLICK, this, &ImageLayout::onPictureTap);
    d.addEventListener(m_switch, PlatformEvents::CHANGE, this, &ImageLayout::onSwitchChange);
    d.addEventListener(m_caption, PlatformEvents::CHANGE, this, &ImageLayout::onCaptionChange);
    d.addEventListener(m_picture, ImagePictureView::EVENT_GESTURE_ROTATE, this,
                       &ImageLayout::onRotateGesture);
}

ImageLayout::~ImageLayout() = default;

void ImageLayout::addedToStage() {
    if (m_created)
        return;
    // Set before the dispatch, so a listener that puts the panel on the stage again cannot cause a
    // second event.
    m_created = true;
    Event created(EVENT_CREATION_COMPLETE);
    EventDispatcher::instance().dispatchEvent(this, created);
}

// Gives the first image child, or a null element without a slide or such a child. A QDomElement is
// a handle to shared data, so a handler that writes to the result changes the slide's document
// itself, although this method is const.
QDomElement ImageLayout::imageElement() const {
    if (m_slide.isNull())
        return {};
    return m_slide.firstChildElement(QStringLiteral("image"));
}

// The room above the caption row, centred across the panel. With pads of 10 and 20 and a button
// height of 50, a 400 x 600 panel has its caption at y 540 and an area of 380 x 530 at x 10. The
// lower bound of 0 keeps a tiny panel from giving a negative size.
QRectF ImageLayout::pictureArea() const {
    const double captionY =
        height() - AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT - AppScaleValue::INT_PAD_10;
    const double areaW = std::max(0.0, width() - AppScaleValue::INT_PAD_20);
    const double areaH = std::max(0.0, captionY - AppScaleValue::INT_PAD_10);
    return QRectF((width() - areaW) / 2, 0, areaW, areaH);
}

void ImageLayout::sizeChanged() {
    layout();
}

void ImageLayout::layout() {
    // A size change can still arrive after clear() has removed the children.
    if (m_cleared)
        return;
    const double captionH = AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT;
    const double captionY = height() - captionH - AppScaleValue::INT_PAD_10;
    if (m_switch) {
        m_switch->setPos(AppScaleValue::INT_PAD_10, captionY + captionH / 2 -
                                                        m_switch->height() / 2 +
                                                        AppScaleValue::INT_PAD_2);
    }
    if (m_caption) {
        // The caption takes what the switch leaves of the row. With pads of 10 and 20 and a switch
        // 50 wide, x is 10 + 50 + 20 = 80, and a panel 400 wide leaves 400 - 20 - 80 - 10 = 290
        // for the field.
        const double x =
            (m_switch ? m_switch->x() + m_switch->width() : 0) + AppScaleValue::INT_PAD_20;
        m_caption->setPos(x, captionY);
        m_caption->setSize(
            std::max(0.0, width() - AppScaleValue::INT_PAD_20 - x - AppScaleValue::INT_PAD_10),
            captionH);
    }
    const QRectF area = pictureArea();
    if (m_label) {
        m_label->setPos(area.topLeft());
        m_label->setSize(area.width(), area.height());
    }
    drawBackground();
    drawPicture();
    // The size must be set before turnCropWithPicture(), which takes the turning point from it.
    if (m_crop) {
        m_crop->setSize(area.width(), area.height());
        m_crop->setPos(area.topLeft());
        turnCropWithPicture();
    }
}

void ImageLayout::drawBackground() {
    Graphics& g = graphics();
    g.clear();
    g.beginFill(0xFFFFFF, 1);
    g.drawRect(0, 0, width(), height());
    g.endFill();
    // The grey band has the height of the picture area but the full width of the panel, so the
    // caption row stays white. At 0.8 over white, 0x8C (140) comes out near 163 per channel.
    g.beginFill(0x8C8C8C, 0.8);
    g.drawRect(0, 0, width(), pictureArea().height());
    g.endFill();
}

void ImageLayout::drawPicture() {
    if (!m_picture || !m_mask)
        return;
    const QRectF area = pictureArea();
    // The part shown is what gets fitted, not the whole bitmap, so the scale can change when the
    // crop overlay opens or closes.
    const QImage shown = shownPicture();
    double fw = 0;
    double fh = 0;
    if (!shown.isNull()) {
        const QSizeF fitted = ZorvUtils::calculateAspectRatio(shown.width(), shown.height(),
                                                              area.width(), area.height());
        fw = fitted.width();
        fh = fitted.height();
    }
    m_picture->draw(shown, fw, fh);
    // Hiding the view when there is no bitmap uncovers the label, which then takes the tap that
    // opens the picker.
    m_picture->setVisible(!shown.isNull());
    // The mask is the picture area: a turned picture is cut only where it
    // leaves the area, never at its own unturned corner.
    m_mask->setPos(area.topLeft());
    m_mask->setSize(area.width(), area.height());
    Graphics& g = m_mask->graphics();
    g.clear();
    // Alpha 0 keeps the mask itself invisible, so the label shows through it.
    g.beginFill(0x000000, 0);
    g.drawRect(0, 0, area.width(), area.height());
    g.endFill();
    // The picture is drawn around its own origin, so placing that origin at the middle of the mask
    // centres it at any angle. The position is in the mask's coordinates.
    m_picture->setPos(area.width() / 2, area.height() / 2);
}

QImage ImageLayout::shownPicture() const {
    // The slides show the crop, and so does the panel; the crop overlay works
    // on the whole picture.
    if (m_bitmap.isNull() || m_crop)
        return m_bitmap;
    const auto clip = ImageElement::clip(imageElement(), m_bitmap.size());
    if (!clip)
        return m_bitmap;
    // A stored clip may reach past the bitmap. On 800 x 600 pixels, a clip of 200 x 200 at (700,
    // 500) is cut to 100 x 100, and one wholly outside becomes empty and gives the whole picture.
    const QRect part = ImageElement::wholePixels(*clip).intersected(m_bitmap.rect());
    return part.isEmpty() ? m_bitmap : m_bitmap.copy(part);
}

void ImageLayout::setData(const QDomElement& slide) {
    m_slide = slide;
    setData();
}

// Brings the panel in line with the element. There are three ways on from the path: a full-size
// bitmap in the cache is shown at once, a load already queued is waited for, and otherwise a new
// load starts. The last two come back here through onAssetLoaded().
void ImageLayout::setData() {
    if (m_cleared)
        return;
    QDomElement image = imageElement();
    if (image.isNull()) {
        setCaptionInput(false);
        return;
    }
    m_caption->setText(ImageElement::caption(image));
    // The switch shows the reverse of the stored flag: on means that the picture is not stock art.
    setSwitch(!ImageElement::isStockArt(image));

    // The view turns from the stored angle; a gesture goes on from there.
    m_picture->setRotation(ImagePictureView::normalizedAngle(ImageElement::rotation(image)));

    ZorvModel& model = ZorvModel::instance();
    const QString path = ImageElement::path(image);
    const auto cached = model.arrAllImages.constFind(path);
    // A bitmap the presenting screen decoded small is no base for a crop.
    if (cached != model.arrAllImages.constEnd() && !cached->bmpd.isNull() && !cached->isReduced()) {
        // QImage shares its pixels until one side writes to them, so this copies no picture data.
        m_bitmap = cached->bmpd;
        drawPicture();
        setCaptionInput(!m_stockArt);
        return;
    }
    if (!m_bitmap.isNull()) {
        // The element now names a picture that is not loaded.
        closeCrop();
        // Emptied after closeCrop(), which still draws with the old bitmap. The second
        // drawPicture() then hides the picture, and the label shows while the load runs.
        m_bitmap = QImage();
        drawPicture();
        setCaptionInput(false);
    }
    // This class leaves the entry in the queue when a load ends. A path whose picture came back
    // null therefore ends here on the next call, instead of being loaded again.
    if (model.arrLoadAssetsQueue.contains(path)) {
        // Started earlier, maybe by a panel since closed: wait for it if it runs.
        waitForLoad(model.arrLoadAssetsQueue.value(path), path);
        return;
    }
    // The loader outlives the panel: a load that ends after clear() still
    // fills the image cache.
    auto* loader = new SlideAssetsLoader();
    // The loader is its own listener here, so clear(), which removes the panel's listeners, leaves
    // this one in place. For the same reason the lambda must not capture the panel.
    EventDispatcher::instance().addEventListener(
        loader, SlideAssetsLoader::EVENT_ASSET_LOAD_COMPLETE, loader, kListenKey,
        [loader](Event& e) {
            if (e.data.value(QStringLiteral("type")).toString() !=
                SlideAssetsLoader::STR_ASSET_TYPE_IMAGE)
                return;
            EventDispatcher::instance().removeEventListener(
                loader, SlideAssetsLoader::EVENT_ASSET_LOAD_COMPLETE, loader, kListenKey);
            // Deletion is deferred because the loader is still dispatching this event, and the
            // listener added by waitForLoad() has yet to run on it.
            loader->deleteLater();
            ImageCacheEntry entry;
            entry.path = e.data.value(QStringLiteral("path")).toString();
            entry.bmpd = e.data.value(QStringLiteral("data")).value<QImage>();
            // Emptied meanwhile (the presentation was closed): the picture
            // belongs to no open presentation any more.
            if (ZorvModel::instance().arrLoadAssetsQueue.value(entry.path) != loader)
                return;
            // insert() replaces an entry already under this path, so a reduced bitmap gives way to
            // the one just loaded.
            ZorvModel::instance().arrAllImages.insert(entry.path, entry);
        });
    // The queue entry and both listeners must be in place before loadAsset(). The cache listener
    // drops a picture whose queue entry is not its own loader, so a load that ended at once would
    // otherwise be lost.
    model.arrLoadAssetsQueue.insert(path, loader);
    waitForLoad(loader, path);
    loader->loadAsset(path, ManageModel::instance().strDocId,
                      SlideAssetsLoader::STR_ASSET_TYPE_IMAGE);
}

// Calls onAssetLoaded() when the loader delivers this path. The listener belongs to the panel, so
// clear() removes it and the captured pointer is not used afterwards.
void ImageLayout::waitForLoad(QObject* loader, const QString& path) {
    if (!loader)
        return; // ended already: the cache holds what it gave
    // Listeners run in the order they were added: the cache is filled first.
    EventDispatcher::instance().addEventListener(
        loader, SlideAssetsLoader::EVENT_ASSET_LOAD_COMPLETE, this, kListenKey,
        [this, path](Event& e) {
            // An event for another type or path leaves the listener in place, still waiting for
            // its own.
            if (e.data.value(QStringLiteral("type")).toString() !=
                    SlideAssetsLoader::STR_ASSET_TYPE_IMAGE ||
                e.data.value(QStringLiteral("path")).toString() != path)
                return;
            EventDispatcher::instance().removeEventListener(
                e.currentTarget(), SlideAssetsLoader::EVENT_ASSET_LOAD_COMPLETE, this, kListenKey);
            // The path is missing when the queue was emptied during the load. Calling setData()
            // then would find neither cache nor queue entry and start the load afresh.
            if (ZorvModel::instance().arrAllImages.contains(path))
                onAssetLoaded();
        });
}

void ImageLayout::onAssetLoaded() {
    if (m_cleared || m_slide.isNull())
        return;
    // Reads the element again rather than using the loaded path, because the slide or its picture
    // may have changed while the load ran.
    setData();
}

void ImageLayout::setSwitch(bool on) {
    // While this is set, a change event from setSelected() still runs onSwitchChange(), but
    // showing a slide does not mark the presentation as changed.
    m_settingSwitch = true;
    m_switch->setSelected(on);
    m_settingSwitch = false;
}

void ImageLayout::setCaptionInput(bool takesInput) {
    if (!m_caption)
        return;
    m_caption->setEnabled(takesInput);
}

// Takes the focus from whichever item of the scene holds it, which ends typing in the caption when
// the switch is used. Outside a scene there is nothing to do.
void ImageLayout::dropFocus() {
    if (scene())
        scene()->setFocusItem(nullptr);
}

void ImageLayout::onSwitchChange(Event&) {
    if (m_cleared)
        return;
    m_stockArt = !m_switch->selected();
    drawPicture();
    dropFocus();
    QDomElement image = imageElement();
    // When setData() moves the switch, this still judges by the earlier bitmap; setData() sets the
    // field again once it has taken or dropped a bitmap.
    setCaptionInput(!m_stockArt && !image.isNull() && !m_bitmap.isNull());
    m_caption->setOpacity(m_stockArt ? 0.6 : 1.0);
    if (!image.isNull())
        ImageElement::setStockArt(image, m_stockArt);
    if (!m_settingSwitch)
        ZorvModel::instance().hasChanges = true;
}

void ImageLayout::onCaptionChange(Event&) {
    if (m_cleared)
        return;
    QDomElement image = imageElement();
    if (image.isNull())
        return;
    ImageElement::setCaption(image, m_caption->text());
    ZorvModel::instance().hasChanges = true;
}

// ---- picking ------------------------------------------------------------

void ImageLayout::onLabelTap(Event&) {
    openPicker();
}

void ImageLayout::onPictureTap(Event&) {
    // In rotate mode the picture is there to be turned, so a tap on it must not open the picker.
    if (!m_rotateMode)
        openPicker();
}

void ImageLayout::openPicker() {
    if (m_cleared)
        return;
    // A picker opened by an earlier tap is no longer listened to.
    m_picker.reset();
    // A promise still pending from an earlier pick is given up here, so its late result cannot
    // replace the next choice. That holds even if the new pick is cancelled.
    if (m_media)
        EventDispatcher::instance().removeAllListenersOn(m_media);
    m_media = nullptr;
    std::unique_ptr<CameraRoll> picker = CameraRoll::create();
    if (!picker || !picker->isSupported())
        return;
    // The picker answers through events after this method has returned, so a member has to keep it
    // alive.
    m_picker = std::move(picker);
    // Listeners go on before browseForImage(), so an answer given during that call is not missed.
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_picker.get(), CameraRoll::EVENT_SELECT, this,
                       &ImageLayout::onPickerSelect);
    d.addEventListener(m_picker.get(), CameraRoll::EVENT_CANCEL, this, &ImageLayout::onPickerDone);
    d.addEventListener(m_picker.get(), CameraRoll::EVENT_ERROR, this, &ImageLayout::onPickerDone);
    m_picker->browseForImage();
}

// Handles both cancel and error, leaving the slide as it is. The picker is not destroyed inside
// its own dispatch; it stays until the next openPicker() or clear().
void ImageLayout::onPickerDone(Event&) {
    CameraRoll::restoreInteractiveFullScreen();
}

void ImageLayout::onPickerSelect(Event& e) {
    CameraRoll::restoreInteractiveFullScreen();
    if (m_cleared)
        return;
    // A missing value or an object of another type gives null, and the selection is then ignored.
    auto* media =
        qobject_cast<MediaPromise*>(e.data.value(CameraRoll::KEY_MEDIA).value<QObject*>());
    if (!media)
        return;
    // The promise may have ended before anyone listened, so its state is checked first and
    // listeners are added just for one still running.
    if (media->isComplete()) {
        readMediaData(media->data());
        return;
    }
    if (media->hasFailed()) {
        UserAlertsController::instance().addNewTip(ZorvImageImporter::STR_MSG_INVALID_FILE);
        return;
    }
    m_media = media;
    auto& d = EventDispatcher::instance();
    d.addEventListener(media, MediaPromise::EVENT_COMPLETE, this, &ImageLayout::onMediaComplete);
    d.addEventListener(media, MediaPromise::EVENT_IO_ERROR, this, &ImageLayout::onMediaError);
}

void ImageLayout::onMediaComplete(Event& e) {
    auto* media = qobject_cast<MediaPromise*>(e.target());
    // Counts only for the promise of the latest pick, since openPicker() resets m_media.
    if (!media || media != m_media || m_cleared)
        return;
    EventDispatcher::instance().removeAllListenersOn(media);
    m_media = nullptr;
    readMediaData(media->data());
}

void ImageLayout::onMediaError(Event& e) {
    auto* media = qobject_cast<MediaPromise*>(e.target());
    if (!media || media != m_media || m_cleared)
        return;
    EventDispatcher::instance().removeAllListenersOn(media);
    m_media = nullptr;
    UserAlertsController::instance().addNewTip(ZorvImageImporter::STR_MSG_INVALID_FILE);
}

void ImageLayout::readMediaData(const QByteArray& bytes) {
    // The importer outlives the panel: an import that ends after clear()
    // still fills the image cache and the manifest.
    auto* importer = new ZorvImageImporter();
    // Marks the latest import. An older one that ends later still fills the cache, but
    // onImportComplete() does not let it change the slide.
    m_importer = importer;
    // The listener belongs to the importer and can outlive the panel, so the panel is held by a
    // pointer that turns null when it is deleted.
    QPointer<ImageLayout> panel(this);
    EventDispatcher::instance().addEventListener(
        importer, EventConstants::EVENT_IMAGE_LOAD_COMPLETE, importer, kListenKey,
        [importer, panel](Event& e) {
            EventDispatcher::instance().removeEventListener(
                importer, EventConstants::EVENT_IMAGE_LOAD_COMPLETE, importer, kListenKey);
            const QVariantMap data = e.data;
            importer->deleteLater();
            if (panel)
                panel->onImportComplete(importer, data);
        });
    // Must come after the listener and m_importer are set: for too many bytes or a failed write,
    // init() reports before it returns.
    importer->init(bytes);
}

void ImageLayout::onImportComplete(ZorvImageImporter* importer, const QVariantMap& data) {
    if (m_cleared || importer != m_importer)
        return;
    m_importer = nullptr;
    // The importer sends success as the text "true" or "false", not as a bool.
    if (data.value(QStringLiteral("success")).toString() != QLatin1String("true")) {
        UserAlertsController::instance().addNewTip(data.value(QStringLiteral("msg")).toString());
        return;
    }
    // Set even when no slide is left, because the import has already added to the manifest.
    ZorvModel::instance().hasChanges = true;
    if (m_slide.isNull())
        return;
    const QString path = data.value(QStringLiteral("path")).toString();
    QDomElement image = imageElement();
    // A slide without a picture gets its image element here; otherwise the existing element is
    // pointed at the new path.
    if (image.isNull()) {
        QDomDocument doc = m_slide.ownerDocument();
        m_slide.appendChild(ImageElement::create(doc, path));
    } else {
        ImageElement::setPath(image, path);
    }
    // The importer fills the cache before it reports, so setData() finds the bitmap without a
    // load.
    setData();
}

// ---- rotate -------------------------------------------------------------

void ImageLayout::toggleRotate() {
    if (m_cleared)
        return;
    // The overlay has to go first, because onRotateGesture() ignores gestures while it is open.
    // Opening the crop, in turn, leaves m_rotateMode as it was.
    if (m_crop)
        closeCrop();
    m_rotateMode = !m_rotateMode;
    m_picture->setGestureEnabled(m_rotateMode);
}

void ImageLayout::onRotateGesture(Event& e) {
    // The overlay takes every touch over the picture area.
    if (m_cleared || !m_rotateMode || m_crop)
        return;
    const double delta = e.data.value(QStringLiteral("rotation")).toDouble();
    const QString phase = e.data.value(QStringLiteral("phase")).toString();
    // The change is added to the present angle: 170 plus 15 gives 185, which is kept as -175. A
    // delta that is not finite is skipped, as normalizedAngle() would turn it into 0 and the
    // picture would jump upright.
    if (std::isfinite(delta))
        m_picture->setRotation(ImagePictureView::normalizedAngle(m_picture->rotation() + delta));
    drawPicture();
    // Updates turn just the view; the angle goes into the element once, when the gesture ends.
    if (phase == ImagePictureView::PHASE_END) {
        QDomElement image = imageElement();
        if (!image.isNull())
            ImageElement::setRotation(image, m_picture->rotation());
        ZorvModel::instance().hasChanges = true;
    }
}

// ---- crop ---------------------------------------------------------------

void ImageLayout::toggleCropMode() {
    if (m_cleared)
        return;
    if (m_crop)
        closeCrop();
    else
        openCrop();
}

void ImageLayout::openCrop() {
    if (m_bitmap.isNull())
        return;
    const QRectF area = pictureArea();
    // m_crop must be set before drawPicture(), because shownPicture() uses it to choose the whole
    // picture over the stored crop.
    m_crop = new CropImage(this);
    drawPicture(); // the whole picture under the overlay
    m_crop->setZValue(kTopZ);
    EventDispatcher::instance().addEventListener(m_crop, CropImage::EVENT_HANDLES_RESIZED, this,
                                                 &ImageLayout::onHandlesResized);
    m_crop->setSize(area.width(), area.height());
    const double centreY = m_mask->y() + m_picture->y();
    m_crop->setPos((width() - area.width()) / 2, centreY - area.height() / 2);
    turnCropWithPicture();
    // The overlay gets the whole bitmap. Cropping stores a rectangle and cuts no pixels away, so
    // an earlier crop can be widened again.
    m_crop->setSource(m_bitmap);
    // A stored crop counts only when it holds four numbers.
    if (const QDomElement image = imageElement(); !image.isNull())
        m_crop->setRectClip(ImageElement::clip(image, m_bitmap.size()));
    m_crop->resize();
}

void ImageLayout::closeCrop() {
    if (!m_crop)
        return;
    // m_crop must be null before drawPicture() runs, or shownPicture() would go on giving the
    // whole picture; the local pointer serves the disposal. Nothing is stored on closing, since
    // onHandlesResized() has already written the clip.
    CropImage* crop = m_crop;
    m_crop = nullptr;
    EventDispatcher::instance().removeEventListener(crop, CropImage::EVENT_HANDLES_RESIZED, this,
                                                    &ImageLayout::onHandlesResized);
    crop->removeAllItems();
    QZDisplayUtils::removeAndDispose(crop);
    drawPicture(); // the crop as the slides show it
}

void ImageLayout::turnCropWithPicture() {
    // The overlay's centre is the picture's: turned by the picture's angle, its
    // frame lies on the picture and a drag follows the picture's own axes.
    if (!m_crop || !m_picture)
        return;
    // Qt turns an item about its top left corner by default, which would swing the overlay off the
    // picture.
    m_crop->setTransformOriginPoint(m_crop->width() / 2, m_crop->height() / 2);
    m_crop->setRotation(m_picture->rotation());
}

void ImageLayout::onHandlesResized(Event&) {
    if (m_cleared || !m_crop || m_bitmap.isNull())
        return;
    // Written as a negated test so that NaN is turned away along with zero, before the divisions
    // below.
    if (!(m_crop->realWidth() > 0) || !(m_crop->realHeight() > 0))
        return;
    const QRectF crop = m_crop->objCroppedCoord();
    const QRectF picture = m_crop->objOrgCoord();
    // Scales from the overlay's units to bitmap pixels. For a bitmap of 800 x 600 shown at 400 x
    // 300 both factors are 2; with the picture at (10, 20), a crop of 100 x 50 at (60, 70) becomes
    // 200 x 100 at (100, 100).
    const double sx = m_bitmap.width() / m_crop->realWidth();
    const double sy = m_bitmap.height() / m_crop->realHeight();
    // The overlay's handles may reach past a small picture: the stored crop
    // never leaves the picture's pixels.
    const QRectF clip = QRectF((crop.x() - picture.x()) * sx, (crop.y() - picture.y()) * sy,
                               crop.width() * sx, crop.height() * sy)
                            .intersected(QRectF(0, 0, m_bitmap.width(), m_bitmap.height()));
    QDomElement image = imageElement();
    // An empty clip is not written, so the element keeps the one it had.
    if (!image.isNull() && clip.width() > 0 && clip.height() > 0)
        ImageElement::setClip(image, clip);
    ZorvModel::instance().hasChanges = true;
}

// ---- reset and clear ----------------------------------------------------

void ImageLayout::resetImage() {
    if (m_cleared)
        return;
    QDomElement image = imageElement();
    if (image.isNull())
        return;
    ImageElement::reset(image);
    ZorvModel::instance().hasChanges = true;
    m_picture->setRotation(0);
    setData();
    // setData() may have closed the overlay already, if the element's picture was not in the
    // cache.
    if (m_crop)
        closeCrop();
    // Goes through toggleRotate() rather than resetting the flag alone, so that the view also lets
    // go of the gesture.
    if (m_rotateMode)
        toggleRotate();
}

void ImageLayout::clear() {
    CameraRoll::restoreInteractiveFullScreen();
    if (m_cleared)
        return;
    // Set before anything is taken down, so a handler reached during the removal returns at once.
    // Nothing sets it back.
    m_cleared = true;
    EventDispatcher::instance().removeAllListenersOf(this);
    m_picker.reset();
    m_media = nullptr;
    m_importer = nullptr;
    // Dropping the pointer is enough, as the overlay is a child of the panel and goes with
    // removeAllItems().
    m_crop = nullptr;
    m_rotateMode = false;
    QZDisplayUtils::removeAllItems(this);
    graphics().clear();
    // Releases just the handle; the element stays in its document.
    m_slide = QDomElement();
    m_bitmap = QImage();
}

} // namespace zorv
