#pragma once

#include <QDomElement>
#include <QRectF>
#include <QStringList>
#include <optional>

namespace zorv {

// The picture graphic of a slide: element image with path, caption, type,
// rotation, clip and filter.
class ImageElement {
public:
    static inline const QString STR_PICTURES_FOLDER = QStringLiteral("Pictures/");
    static inline const QString STR_PICTURE_EXTENSION = QStringLiteral(".png");
    static inline const QString IMAGE_TYPE_STOCK_ART = QStringLiteral("stockArt");
    static inline const QString IMAGE_TYPE_NON_STOCK_ART = QStringLiteral("nonStockArt");
    static inline const QString STR_NO_CAPTION = QStringLiteral("Enter Text");
    static constexpr int INT_MAX_CAPTION = 40;

    // A new image holding only its path.
    static QDomElement create(QDomDocument& doc, const QString& path);
    // "Pictures/" + id + ".png".
    static QString picturePath(const QString& id);

    static QString path(const QDomElement& image);
    static void setPath(QDomElement& image, const QString& path);

    static QString caption(const QDomElement& image);
    // Absent, empty and (for the presenter) "Enter Text" mean no caption.
    static bool hasShownCaption(const QDomElement& image);
    static void setCaption(QDomElement& image, const QString& text);

    static bool isStockArt(const QDomElement& image);
    static void setStockArt(QDomElement& image, bool stockArt);

    static bool hasRotation(const QDomElement& image);
    // Whole degrees (fraction cut); 0 when absent.
    static int rotationDegrees(const QDomElement& image);
    // The stored angle in full precision; 0 when absent or not a number.
    static double rotation(const QDomElement& image);
    static void setRotation(QDomElement& image, double degrees);

    // The crop rectangle: four numbers x, y, w, h with w and h above 0, in
    // the pixels of the whole picture of that size, held to the picture: the
    // part past its pixels is dropped, so that a crop of any size the content
    // says never makes a larger bitmap than the picture itself. None when
    // nothing of the picture is left.
    static std::optional<QRectF> clip(const QDomElement& image, const QSizeF& picture);
    // How many comma-separated parts the clip text has (0 when empty).
    static int clipPartCount(const QDomElement& image);
    static void setClip(QDomElement& image, const QRectF& rect);
    // A crop on whole pixels: the corner and the size cut to whole numbers, at
    // least one pixel each way.
    static QRect wholePixels(const QRectF& clip);

    // Filter names in list order (the text split at ",", nothing trimmed).
    static QStringList filters(const QDomElement& image);

    // The panel's reset: rotation "0", no crop, no filters.
    static void reset(QDomElement& image);
};

} // namespace zorv
