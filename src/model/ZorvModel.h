#pragma once

#include "model/ImageCacheEntry.h"
#include "model/XmlTree.h"

#include <QByteArray>
#include <QDomElement>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

namespace zorv {

// App-wide holder of the loaded resource tables, the open presentation's XML
// trees, the device class, the presentation's state flags and the caches.
// XML trees are root elements (a null element for none) that keep their
// document alive (XmlTree).
class ZorvModel {
public:
    static ZorvModel& instance();
    ZorvModel(const ZorvModel&) = delete;
    ZorvModel& operator=(const ZorvModel&) = delete;

    XmlTree xmlLabel;
    XmlTree xmlUserAlert;
    XmlTree xmlChartType;
    XmlTree xmlNonDataChart;
    XmlTree xmlAppThemes;
    XmlTree xmlInnAppOnlineThemes;
    XmlTree xmlDocContent;
    XmlTree xmlDocManifest;

    bool isPhone = false;
    double fontScaleFactor = 1;
    bool isDesktop = false;
    bool hasChanges = false;
    // Successful saves of this run: tells whether the file was written since a moment.
    int savedCount = 0;
    bool isWebEnabled = false;
    bool isDirectPlay = false;
    bool isImageExport = false;
    bool inEditing = false;

    // Picture path -> cache entry.
    QMap<QString, ImageCacheEntry> arrAllImages;
    // Picture path -> the loader fetching it (so each picture is requested once).
    QMap<QString, QPointer<QObject>> arrLoadAssetsQueue;
    // JPEG byte buffers, one per played step of a snapshot run.
    QList<QByteArray> arrAllSnapShots;
    // While set, a snapshot run hands each JPEG to it as it is made instead of
    // keeping it in arrAllSnapShots (an export writes them to disk).
    std::function<void(const QByteArray&)> snapshotSink;
    // Theme font table keyed by font file name; its values belong to the theme engine.
    QVariantMap arrAllFonts;
    QString normalFont;
    QString highLightFont;
    QVariantList arrAsset;

    // Frees the image cache and empties the load queue and arrAsset; the XML
    // trees, flags, snapshots and fonts stay.
    void clear();
    void clearAssets() { arrAsset.clear(); }

private:
    ZorvModel() = default;
};

} // namespace zorv
