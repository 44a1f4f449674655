#pragma once

#include "graphics/image/CropImage.h"
#include "graphics/image/ImagePictureView.h"
#include "platform/EventName.h"
#include "ui/CustomToogleButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UILabel.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <memory>

namespace zorv {

class CameraRoll;
class Event;
class MediaPromise;
class ZorvImageImporter;

// The editor of a content slide's picture: shows the slide's picture fitted
// into the picture area, picks a new one from the camera roll, takes a
// caption and the stock-art switch, turns the picture with two fingers and
// crops it with the crop overlay. Every change is written at once into the
// slide's image element. It dispatches "creationComplete" when it first
// joins the stage.
class ImageLayout : public UIView, private EventNameTable {
    Q_OBJECT
public:
    inline static const EventName EVENT_CREATION_COMPLETE = name(u"creationComplete");
    inline static const QString STR_EMPTY_LABEL = QStringLiteral("Tap here to add an image");
    inline static const QString STR_CAPTION_PROMPT = QStringLiteral("Image Caption");
    static constexpr int INT_CAPTION_MAX_CHARS = 40;

    explicit ImageLayout(QGraphicsItem* parent = nullptr);
    ~ImageLayout() override;

    // The slide element edited; setting it shows the slide's image.
    QDomElement data() const { return m_slide; }
    void setData(const QDomElement& slide);
    // Shows the slide's image again from the element.
    void setData();

    void toggleCropMode();
    void toggleRotate();
    void resetImage();
    void clear();

    bool cropMode() const { return m_crop != nullptr; }
    bool rotateMode() const { return m_rotateMode; }
    bool stockArt() const { return m_stockArt; }
    QImage shownBitmap() const { return m_bitmap; }
    // The picture area in the panel's coordinates.
    QRectF pictureArea() const;

    CropImage* cropOverlay() const { return m_crop; }
    ImagePictureView* pictureView() const { return m_picture; }
    UIView* pictureMask() const { return m_mask; }
    UILabel* emptyLabel() const { return m_label; }
    SpriteTextFeild* captionField() const { return m_caption; }
    CustomToogleButton* stockArtSwitch() const { return m_switch; }

protected:
    void sizeChanged() override;
    void addedToStage() override;

private:
    QDomElement imageElement() const;
    void layout();
    void drawBackground();
    void drawPicture();
    QImage shownPicture() const;
    void setSwitch(bool on);
    void setCaptionInput(bool takesInput);
    void dropFocus();

    void onPictureTap(Event& e);
    void onLabelTap(Event& e);
    void openPicker();
    void onPickerSelect(Event& e);
    void onPickerDone(Event& e);
    void onMediaComplete(Event& e);
    void onMediaError(Event& e);
    void readMediaData(const QByteArray& bytes);
    void onImportComplete(ZorvImageImporter* importer, const QVariantMap& data);
    void waitForLoad(QObject* loader, const QString& path);
    void onAssetLoaded();

    void onSwitchChange(Event& e);
    void onCaptionChange(Event& e);
    void onRotateGesture(Event& e);
    void openCrop();
    void closeCrop();
    void turnCropWithPicture();
    void onHandlesResized(Event& e);

    QDomElement m_slide;
    QImage m_bitmap;
    QPointer<ZorvImageImporter> m_importer;
    QPointer<CropImage> m_crop;
    std::unique_ptr<CameraRoll> m_picker;
    QPointer<MediaPromise> m_media;
    bool m_rotateMode = false;
    bool m_stockArt = false;
    bool m_settingSwitch = false;
    bool m_cleared = false;
    bool m_created = false;

    QPointer<UILabel> m_label;
    QPointer<UIView> m_mask;
    QPointer<ImagePictureView> m_picture;
    QPointer<CustomToogleButton> m_switch;
    QPointer<SpriteTextFeild> m_caption;
};

} // namespace zorv
