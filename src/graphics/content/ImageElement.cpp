/*
 * Reads and writes the properties of a slide's image element. Path and caption are child elements,
 * made on first write, while type, rotation, clip and filter are attributes holding text. Numbers
 * pass through ContentText in both directions, so a malformed attribute leads to a default or no
 * crop instead of an error. The functions keep no state; each setter changes the element it is
 * given.
 */
#include "graphics/content/ImageElement.h"

#include "graphics/content/ContentText.h"

#include <QDomDocument>
#include <cmath>

namespace zorv {

namespace {
const QString kPath = QStringLiteral("path");
const QString kCaption = QStringLiteral("caption");
const QString kType = QStringLiteral("type");
const QString kRotation = QStringLiteral("rotation");
const QString kClip = QStringLiteral("clip");
const QString kFilter = QStringLiteral("filter");

// Returns the first child of that name, appending an empty one when there is none, so repeated
// writes reuse one child.
QDomElement ensureChild(QDomElement& parent, const QString& name) {
    QDomElement e = parent.firstChildElement(name);
    if (e.isNull()) {
        e = parent.ownerDocument().createElement(name);
        parent.appendChild(e);
    }
    return e;
}
} // namespace

QDomElement ImageElement::create(QDomDocument& doc, const QString& path) {
    QDomElement image = doc.createElement(QStringLiteral("image"));
    setPath(image, path);
    return image;
}

QString ImageElement::picturePath(const QString& id) {
    return STR_PICTURES_FOLDER + id + STR_PICTURE_EXTENSION;
}

QString ImageElement::path(const QDomElement& image) {
    return ContentText::childText(image, kPath);
}

void ImageElement::setPath(QDomElement& image, const QString& path) {
    QDomElement e = ensureChild(image, kPath);
    ContentText::setText(e, path);
}

QString ImageElement::caption(const QDomElement& image) {
    return ContentText::childText(image, kCaption);
}

// The placeholder is matched exactly, including case; caption() itself still returns it.
bool ImageElement::hasShownCaption(const QDomElement& image) {
    const QString c = caption(image);
    return !c.isEmpty() && c != STR_NO_CAPTION;
}

void ImageElement::setCaption(QDomElement& image, const QString& text) {
    QDomElement e = ensureChild(image, kCaption);
    ContentText::setText(e, ContentText::limited(text, INT_MAX_CAPTION));
}

bool ImageElement::isStockArt(const QDomElement& image) {
    return image.attribute(kType) == IMAGE_TYPE_STOCK_ART;
}

void ImageElement::setStockArt(QDomElement& image, bool stockArt) {
    image.setAttribute(kType, stockArt ? IMAGE_TYPE_STOCK_ART : IMAGE_TYPE_NON_STOCK_ART);
}

bool ImageElement::hasRotation(const QDomElement& image) {
    return image.hasAttribute(kRotation);
}

int ImageElement::rotationDegrees(const QDomElement& image) {
    return ContentText::wholeNumber(image.attribute(kRotation));
}

double ImageElement::rotation(const QDomElement& image) {
    const double a = ContentText::numberOrZero(image.attribute(kRotation));
    return std::isfinite(a) ? a : 0;
}

void ImageElement::setRotation(QDomElement& image, double degrees) {
    image.setAttribute(kRotation, ContentText::fromNumber(degrees));
}

// The corner is floored and the size truncated, each side then raised to at least 1: a crop of
// 10.7, 3.2, 0.4, 50.9 becomes 10, 3, 1, 50.
QRect ImageElement::wholePixels(const QRectF& clip) {
    return QRect(int(std::floor(clip.x())), int(std::floor(clip.y())),
                 std::max(1, int(clip.width())), std::max(1, int(clip.height())));
}

std::optional<QRectF> ImageElement::clip(const QDomElement& image, const QSizeF& picture) {
    const QStringList parts = image.attribute(kClip).split(QLatin1Char(','));
    // An absent or empty attribute splits into a single empty part and so ends here as no crop.
    // Parts after the fourth are ignored.
    if (parts.size() < 4)
        return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        const auto n = ContentText::number(parts[i]);
        if (!n)
            return std::nullopt;
        v[i] = *n;
    }
    // Checked before intersecting because QRectF accepts negative sizes and would treat them as a
    // rectangle reaching the other way.
    if (!(v[2] > 0) || !(v[3] > 0))
        return std::nullopt;
    // On a 100 x 80 picture, "90,70,50,50" is held to 90, 70, 10, 10. A crop starting at x = 100
    // has no width left and gives none.
    const QRectF within = QRectF(v[0], v[1], v[2], v[3]).intersected(QRectF(QPointF(), picture));
    if (!(within.width() > 0) || !(within.height() > 0))
        return std::nullopt;
    return within;
}

int ImageElement::clipPartCount(const QDomElement& image) {
    const QString c = image.attribute(kClip);
    // Splitting an empty text yields one empty part, so the empty case needs its own answer of 0.
    return c.isEmpty() ? 0 : int(c.split(QLatin1Char(',')).size());
}

void ImageElement::setClip(QDomElement& image, const QRectF& r) {
    image.setAttribute(
        kClip, QStringList{ContentText::fromNumber(r.x()), ContentText::fromNumber(r.y()),
                           ContentText::fromNumber(r.width()), ContentText::fromNumber(r.height())}
                   .join(QLatin1Char(',')));
}

QStringList ImageElement::filters(const QDomElement& image) {
    const QString f = image.attribute(kFilter);
    // Without this test an image with no filters would report one filter with an empty name.
    return f.isEmpty() ? QStringList() : f.split(QLatin1Char(','));
}

void ImageElement::reset(QDomElement& image) {
    // The attributes are kept rather than removed, so hasRotation() is true after a reset. Path,
    // caption and type are not touched.
    image.setAttribute(kRotation, QStringLiteral("0"));
    image.setAttribute(kClip, QString());
    image.setAttribute(kFilter, QString());
}

} // namespace zorv
