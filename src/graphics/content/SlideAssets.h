#pragma once

#include <QDomElement>
#include <QString>

namespace zorv {

// The one graphic a content slide may carry (image, charts or table) and
// its kind names.
class SlideAssets {
public:
    static inline const QString STR_IMAGE = QStringLiteral("image");
    static inline const QString STR_CHARTS = QStringLiteral("charts");
    static inline const QString STR_TABLE = QStringLiteral("table");
    // Graphic kinds, as the panels, menus and chartType values name them.
    static inline const QString KIND_IMAGE = QStringLiteral("image");
    static inline const QString KIND_NORMAL_CHART = QStringLiteral("normalChart");
    static inline const QString KIND_NON_DATA_CHART = QStringLiteral("nonDataChart");
    static inline const QString KIND_TABLE = QStringLiteral("table");

    // The slide's graphic: the first kind present in the order image, charts, table.
    static QDomElement slideAsset(const QDomElement& slide);
    static bool hasAsset(const QDomElement& slide) { return !slideAsset(slide).isNull(); }
    // The graphic kind of the slide's graphic, or the empty text.
    static QString assetKind(const QDomElement& slide);
    // The graphic a delete removes: the first image, else table, else charts.
    static QDomElement deletionTarget(const QDomElement& slide);
    // Removes that graphic; false when the slide had none.
    static bool deleteAsset(QDomElement& slide);
    // Appends a graphic as the slide's last child; refused on slides that are
    // not content slides or that carry a graphic already.
    static bool appendAsset(QDomElement& slide, const QDomElement& asset);
};

} // namespace zorv
