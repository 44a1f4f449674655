#pragma once

#include "render/filters/FilterChain.h"

#include <QDomElement>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QStringList>

class QGraphicsItem;
class QGraphicsObject;

namespace zorv {

class SlideTextField;

// Stateless helpers that the graphics and the theme engine share: the
// picture of a slide with rotation, crop, glow and named filters; a theme's
// title filters; the fit rules; value labels; palette and extremes; the edit
// style and the empty table.
class ZorvUtils {
public:
    // The named picture filters, in order.
    static const QStringList& arrBitMapFilters();
    // The eight number formats of value labels, in order.
    static const QStringList& arrNumberFormat();

    // The processed picture of an image element, or a null image when the
    // picture is not in the image cache. sequence counts from 1 (-1: none).
    static QImage getImageBitMap(const QDomElement& image, int sequence = -1,
                                 const QDomElement& style = QDomElement());
    // The same processing for a given picture (the cached one is never changed).
    static QImage processPicture(const QImage& picture, const QDomElement& image,
                                 const QColor& glowColor);
    // The highlight colour of a style's sequence (counted from 1), else black.
    static QColor glowColorOf(const QDomElement& style, int sequence);
    // One named picture filter applied in place; other names change nothing.
    static void applyFilter(QImage& bitmap, const QString& name);
    // The display filters of a theme's filters element, in document order.
    // At most this many of a theme's filters are applied: each costs a few
    // blurs of the whole bitmap.
    static constexpr int INT_MAX_SLIDE_FILTERS = 8;
    static FilterChain getSlideFilters(const QDomElement& filters);

    // Sets the object's uniform scale so w x h fits W x H (up or down).
    static void resizeAssetsToRefrenceBG(QGraphicsItem* object, double w, double h, double W,
                                         double H);
    static double fitScale(double w, double h, double W, double H);
    // The drawn size of a w x h picture in a W x H box: never enlarged.
    static QSizeF calculateAspectRatio(double w, double h, double W, double H);

    // A value label: prefix, a blank, the whole-number value in the format, a blank, suffix.
    static QString createNumberFormat(const QString& value, const QString& prefix,
                                      const QString& suffix, const QString& format);
    static QString createNumberFormat(double value, const QString& prefix, const QString& suffix,
                                      const QString& format);

    static QList<quint32> getChartColorValue();
    static double findTheHighestValue(const QDomElement& element);
    static double findTheMinValue(const QDomElement& element, double highest);

    // The edit style: a theme title style with one sequence.
    static QDomElement getStyleXml();
    // 16 empty cells, r = 3..0 and within each row c = 3..0.
    static QList<QDomElement> getEmptyTableXmlList(QDomDocument& doc);
    static QList<QDomElement> getEmptyTableXmlList();
    // A text field of that size with embedded fonts and word wrap on.
    static SlideTextField* createTextFeild(double width, double height);

    // The view of a slide's graphic: the processed picture fitted into
    // width x height, or a chart host of that size in the colours of the
    // style's sequence (counted from 1); none when the slide has no graphic.
    // The caller owns the view.
    static QGraphicsObject* getSlideAssestMain(const QDomElement& slide, int sequence,
                                               const QDomElement& style, bool editable = false,
                                               double width = 0, double height = 0);

private:
    ZorvUtils() = delete;
};

} // namespace zorv
