/*
 * Finds, names, removes and adds the graphic among a slide's direct children, working on the
 * caller's DOM and keeping no state. Reading and adding both rely on slideAsset, while deletion
 * searches in an order of its own.
 */
#include "graphics/content/SlideAssets.h"

#include "graphics/content/OutlineContent.h"

namespace zorv {

QDomElement SlideAssets::slideAsset(const QDomElement& slide) {
    for (const QString& name : {STR_IMAGE, STR_CHARTS, STR_TABLE}) {
        const QDomElement e = slide.firstChildElement(name);
        if (!e.isNull())
            return e;
    }
    return {};
}

QString SlideAssets::assetKind(const QDomElement& slide) {
    const QDomElement e = slideAsset(slide);
    if (e.isNull())
        return {};
    if (e.tagName() == STR_IMAGE)
        return KIND_IMAGE;
    if (e.tagName() == STR_TABLE)
        return KIND_TABLE;
    // Only a charts element gets this far; a chartType other than "nonDataChart", even a missing
    // one, counts as a normal chart.
    return e.attribute(QStringLiteral("chartType")) == KIND_NON_DATA_CHART ? KIND_NON_DATA_CHART
                                                                           : KIND_NORMAL_CHART;
}

QDomElement SlideAssets::deletionTarget(const QDomElement& slide) {
    // Table precedes charts here, unlike in slideAsset: a slide holding both reads as a chart, yet
    // a delete takes its table first.
    for (const QString& name : {STR_IMAGE, STR_TABLE, STR_CHARTS}) {
        const QDomElement e = slide.firstChildElement(name);
        if (!e.isNull())
            return e;
    }
    return {};
}

bool SlideAssets::deleteAsset(QDomElement& slide) {
    const QDomElement e = deletionTarget(slide);
    if (e.isNull())
        return false;
    slide.removeChild(e);
    return true;
}

bool SlideAssets::appendAsset(QDomElement& slide, const QDomElement& asset) {
    if (asset.isNull() || !OutlineContent::isContentSlide(slide) || hasAsset(slide))
        return false;
    // QDom moves a node that already has a parent, so an asset still attached elsewhere leaves its
    // old place.
    slide.appendChild(asset);
    return true;
}

} // namespace zorv
